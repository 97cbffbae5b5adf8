/*
 * Copies the whole screen into a bitmap in memory and writes it out as a PNG without a compression
 * library. SaveScreenshot takes the pixels through GDI and hands them to png, which lays them out
 * as rows and wraps them in chunks. The image data goes through storedZlib, and each chunk gets
 * its own checksum from crc32.
 */
#include "screenshot.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> made {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    // Inverted on the way in and out, so an earlier result passed as crc continues that checksum.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(Bytes& png, const char* kind, const Bytes& data)
{
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(kind, kind + 4);
    // The checksum covers the kind and the data but not the length, so these two are joined first.
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    putBigEndian(png, crc32(typed.data(), typed.size()));
}

// zlib without compression: stored blocks. A screenshot is looked at, not
// shipped; its size does not matter.
Bytes storedZlib(const Bytes& raw)
{
    Bytes out {0x78, 0x01};
    std::size_t at = 0;
    // Runs once even for empty input, as the stream needs a final block.
    do {
        // A stored block's length has 16 bits. 70000 bytes become a block of 65535 marked 0, then
        // one of 4465 marked 1 as the last.
        const std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
        out.push_back(at + size == raw.size() ? 1 : 0);
        // Low byte first, unlike the PNG's own numbers, and followed by its complement.
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
            raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

Bytes png(int width, int height, const std::vector<RGBQUAD>& pixels)
{
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter type; 0 means the bytes stand as they are.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const RGBQUAD& p = pixels[at];
            raw.insert(raw.end(), {p.rgbRed, p.rgbGreen, p.rgbBlue});
        }
    }
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits a channel, RGB without alpha, no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Bytes file {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", storedZlib(raw));
    chunk(file, "IEND", {});
    return file;
}

} // namespace

bool SaveScreenshot(const std::filesystem::path& file)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO format {};
    // The negative height puts the top row first, the order png expects.
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    std::vector<RGBQUAD> pixels;
    if (bitmap) {
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        copied = ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        ::GdiFlush();
        // The bits belong to the bitmap, so they are copied out before it is deleted.
        const auto* first = static_cast<const RGBQUAD*>(bits);
        pixels.assign(first, first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        ::SelectObject(memory, previous);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (!copied)
        return false;
    const Bytes data = png(width, height, pixels);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing here brings a late write error into the answer; a file that could not be opened
    // also gives false.
    return static_cast<bool>(out.flush());
}
