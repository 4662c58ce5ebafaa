#pragma once
#include <cstdint>
// Who shows the offline-earnings window.
class IOfflineInterface {
public:
    virtual ~IOfflineInterface() = default;
    virtual void ShowUIOffice(int64_t endSecTime) = 0;
};
