// fontgen: reads two PSF version 1 console fonts (8x8 and 8x14, gzip
// compressed, with a Unicode table) and writes a C++ source file holding the
// glyph tables QUINDLE draws with, in code page 437 order.
//
//   fontgen FONT8.psf.gz FONT14.psf.gz OUT.cpp
//
// Each code page 437 code is looked up through the font's Unicode table.  A
// code the font lacks takes the first alternative of its list that the font
// has, or a blank glyph.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode code points of code page 437, codes 0 to 255 (code 0 is blank).
constexpr char32_t kCodePage437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Alternatives for the codes some console fonts lack.
const std::map<int, std::vector<char32_t>> kAlternatives = {
    {16, {0x25B6, 0x25B8, 0x003E}},  // right-pointing triangle
    {17, {0x25C0, 0x25C2, 0x003C}},  // left-pointing triangle
    {158, {0x0050}},                 // peseta sign: P
    {169, {0x00AC}},                 // reversed not sign: not sign
    {236, {0x221D, 0x006F}},         // infinity: proportional to, o
    {239, {0x22C2, 0x006E}},         // intersection: n
    {240, {0x2263, 0x003D}},         // identical to: =
    {249, {0x00B7}},                 // bullet operator: middle dot
    {250, {0x2219}},                 // middle dot: bullet operator
    {252, {0x006E}},                 // superscript n: n
    {255, {0x0020}},                 // no-break space: space
};

struct PsfFont {
  int height = 0;
  std::vector<std::uint8_t> glyphs;        // count * height bytes
  std::map<char32_t, int> glyph_of;        // Unicode code point -> glyph index
};

bool ReadGzip(const std::string& path, std::vector<std::uint8_t>& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::uint8_t buffer[65536];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

bool ParsePsf1(const std::vector<std::uint8_t>& bytes, PsfFont& font, std::string& why) {
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) {
    why = "not a PSF version 1 font";
    return false;
  }
  const int mode = bytes[2];
  font.height = bytes[3];
  const std::size_t count = (mode & 1) ? 512 : 256;
  const std::size_t glyph_bytes = count * static_cast<std::size_t>(font.height);
  if (bytes.size() < 4 + glyph_bytes) {
    why = "glyph table is cut short";
    return false;
  }
  font.glyphs.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(glyph_bytes));
  if ((mode & 2) == 0) {
    why = "font has no Unicode table";
    return false;
  }
  std::size_t at = 4 + glyph_bytes;
  for (std::size_t glyph = 0; glyph < count && at + 1 < bytes.size(); ++glyph) {
    bool in_sequence = false;
    while (at + 1 < bytes.size()) {
      const char32_t unit = static_cast<char32_t>(bytes[at] | (bytes[at + 1] << 8));
      at += 2;
      if (unit == 0xFFFF) break;
      if (unit == 0xFFFE) {
        in_sequence = true;
        continue;
      }
      if (!in_sequence) font.glyph_of.emplace(unit, static_cast<int>(glyph));
    }
  }
  return true;
}

// The glyph for one code page 437 code, or -1 when the font has none.
int GlyphFor(const PsfFont& font, int code) {
  auto found = font.glyph_of.find(kCodePage437[code]);
  if (found != font.glyph_of.end()) return found->second;
  auto alternatives = kAlternatives.find(code);
  if (alternatives != kAlternatives.end()) {
    for (char32_t point : alternatives->second) {
      found = font.glyph_of.find(point);
      if (found != font.glyph_of.end()) return found->second;
    }
  }
  return -1;
}

void WriteTable(std::ostream& out, const PsfFont& font, int codes, int rows, const char* name,
                int& missing) {
  out << "const std::array<std::array<std::uint8_t, " << rows << ">, " << codes << "> " << name
      << " = {{\n";
  for (int code = 0; code < codes; ++code) {
    const int glyph = code == 0 ? -1 : GlyphFor(font, code);
    if (glyph < 0 && code != 0) ++missing;
    out << "    {{";
    for (int row = 0; row < rows; ++row) {
      unsigned value = 0;
      if (glyph >= 0 && row < font.height) value = font.glyphs[static_cast<std::size_t>(glyph * font.height + row)];
      char text[8];
      std::snprintf(text, sizeof text, "0x%02X", value);
      out << text << (row + 1 < rows ? ", " : "");
    }
    out << "}},  // " << code << "\n";
  }
  out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fontgen FONT8.psf.gz FONT14.psf.gz OUT.cpp\n";
    return 2;
  }
  PsfFont fonts[2];
  for (int i = 0; i < 2; ++i) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadGzip(argv[1 + i], bytes)) {
      std::cerr << "fontgen: cannot read " << argv[1 + i] << "\n";
      return 1;
    }
    if (!ParsePsf1(bytes, fonts[i], why)) {
      std::cerr << "fontgen: " << argv[1 + i] << ": " << why << "\n";
      return 1;
    }
  }
  if (fonts[0].height != 8 || fonts[1].height != 14) {
    std::cerr << "fontgen: expected an 8-line and a 14-line font\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << "// Generated by tools/fontgen from the system's console fonts; do not edit.\n"
         "#include \"display/glyphs.h\"\n\nnamespace quindle {\n\n";
  int missing = 0;
  WriteTable(out, fonts[0], 128, 8, "kGlyphs8x8", missing);
  WriteTable(out, fonts[1], 256, 14, "kGlyphs8x14", missing);
  out << "}  // namespace quindle\n";
  if (!out) {
    std::cerr << "fontgen: cannot write " << argv[3] << "\n";
    return 1;
  }
  if (missing > 0) std::cerr << "fontgen: " << missing << " codes have no glyph and are blank\n";
  return 0;
}
