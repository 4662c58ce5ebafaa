// Placeholder translation unit until the game's own sources arrive.
namespace {
[[maybe_unused]] constexpr int kGameLibraryPlaceholder = 0;
}
