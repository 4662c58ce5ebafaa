#pragma once
// What the fuzz targets share: a quiet engine set up once, and a scratch
// folder where an input becomes a file for the readers that take files.
#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzSupport {

// Sets up the engine once (memory store, silent log, the staged assets).
void Init();
// Tears down everything an input made (scenes, singletons, loaded assets), as
// the game does at exit, and sets the engine up again.
void Reset();

// A scratch folder of this process, made once.
const std::string& Scratch();

// Writes the input to `path`; false when it cannot.
bool WriteFile(const std::string& path, const uint8_t* data, size_t size);

// A scratch asset root whose folders are the staged assets' (so references
// resolve) plus a folder "Fuzz" for the input.
const std::string& AssetRoot();

} // namespace FuzzSupport
