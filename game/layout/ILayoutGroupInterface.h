#pragma once
// What a row view of a layout answers: it is handed its record and index
// each time the layout places it.
//
//   class UIStore_Child : public BaseMonBehaviour,
//                         public ListView::ILayoutGroupInterface<const StoreConfigInfo*> { ... };
namespace ListView {
template <typename T> class ILayoutGroupInterface {
public:
    virtual ~ILayoutGroupInterface() = default;
    virtual void RefreshInfo(T data, int index) = 0;
};
} // namespace ListView
