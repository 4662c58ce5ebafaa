#include "engine/render/Screenshot.h"

#include "engine/platform/Offscreen.h"
#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
                          std::string* error) {
    if (width < 1 || height < 1 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        if (error)
            *error = "the picture is not " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return false;
    }
    static_assert(sizeof(Color32) == 4);
    const auto* bottomRow = reinterpret_cast<const unsigned char*>(pixels.data()) +
                            static_cast<size_t>(height - 1) * static_cast<size_t>(width) * 4;
    // The picture is encoded in memory first: stb's own file writer does not
    // report a failed write or close (a full disk), which would pass for success.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // A negative stride walks the rows from the top of the picture down.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, bottomRow, -width * 4) || png.empty()) {
        if (error) *error = "cannot encode the picture for " + path;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

bool Screenshot::Capture(const std::string& path, int width, int height, std::string* error) {
    std::string why;
    // Four samples a pixel: a picture is taken once, so it may as well be smooth.
    if (!Offscreen::Init(width, height, &why, 4)) {
        if (error) *error = "no offscreen context: " + why;
        return false;
    }
    Renderer::RenderFrame();
    std::vector<Color32> pixels;
    if (!Offscreen::ReadPixels(pixels)) {
        if (error) *error = "cannot read the offscreen framebuffer";
        return false;
    }
    return WritePng(path, width, height, pixels, error);
}
