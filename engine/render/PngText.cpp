#include "engine/render/PngText.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<std::string> PngText::Find(const std::string& file, std::string_view keyword) {
  std::ifstream in(file, std::ios::binary);
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, 8> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || head != kSignature)
    return std::nullopt;
  // A text chunk longer than this is no setting of ours.
  constexpr uint32_t kLongestText = 4096;
  while (true) {
    unsigned char header[8];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const uint32_t length = BigEndian(header);
    const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
    // Text that matters for drawing comes before the pixels.
    if (type == "IDAT" || type == "IEND") return std::nullopt;
    if (type == "tEXt" && length <= kLongestText) {
      std::string data(length, '\0');
      if (!in.read(data.data(), length)) return std::nullopt;
      const size_t nul = data.find('\0');
      if (nul != std::string::npos && std::string_view(data).substr(0, nul) == keyword)
        return data.substr(nul + 1);
      in.seekg(4, std::ios::cur);  // the CRC
    } else {
      in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
    }
    if (!in) return std::nullopt;
  }
}

}  // namespace engine
