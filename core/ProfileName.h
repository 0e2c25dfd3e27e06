// The rule for the player's public name, shared by the game and the game server: control
// characters, markup characters ('<', '>') and bytes that are not UTF-8 are removed, blanks are
// trimmed at both ends, and what is left must be 1 to 16 characters (code points). What the
// server stores of a received name is cut to 16 characters.
// Header only, so that the server uses it without the game's libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class ProfileName {
  public:
    static constexpr std::size_t kMaxChars = 16;

    // The name iText gives; none when nothing is left or more than kMaxChars characters are.
    static std::optional<std::string> Clean(std::string_view iText) {
        std::vector<Piece> kept = Kept(iText);
        if (kept.empty() || kept.size() > kMaxChars) {
            return std::nullopt;
        }
        return Join(iText, kept);
    }

    // The name kept of a stored or received text: as Clean, but a longer name is cut to its
    // first kMaxChars characters (blanks at the cut trimmed); "" when nothing is left.
    static std::string Cut(std::string_view iText) {
        std::vector<Piece> kept = Kept(iText);
        if (kept.size() > kMaxChars) {
            kept.resize(kMaxChars);
            while (!kept.empty() && kept.back().blank) {
                kept.pop_back();
            }
        }
        return Join(iText, kept);
    }

  private:
    struct Piece {
        std::size_t from, to;
        bool blank;
    };

    // The characters that stay, blanks at both ends trimmed.
    static std::vector<Piece> Kept(std::string_view iText) {
        std::vector<Piece> kept;
        for (std::size_t at = 0; at < iText.size();) {
            const std::size_t from = at;
            const std::int32_t cp = NextCodePoint(iText, at);
            if (cp < 0 || IsControl(cp) || cp == '<' || cp == '>') {
                continue;
            }
            if (kept.empty() && IsBlank(cp)) {
                continue;
            }
            kept.push_back({from, at, IsBlank(cp)});
        }
        while (!kept.empty() && kept.back().blank) {
            kept.pop_back();
        }
        return kept;
    }

    static std::string Join(std::string_view iText, const std::vector<Piece>& iKept) {
        std::string out;
        for (const Piece& piece : iKept) {
            out.append(iText.substr(piece.from, piece.to - piece.from));
        }
        return out;
    }

    // The code point at ioAt (ioAt moved past it); -1 for a byte that does not start a
    // well-formed UTF-8 sequence (ioAt then moves one byte).
    static std::int32_t NextCodePoint(std::string_view iText, std::size_t& ioAt) {
        const auto lead = static_cast<unsigned char>(iText[ioAt]);
        std::size_t length = 0;
        std::int32_t cp = 0;
        std::int32_t least = 0;
        if (lead < 0x80u) {
            ++ioAt;
            return lead;
        }
        if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            cp = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            cp = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            cp = lead & 0x07;
            least = 0x10000;
        } else {
            ++ioAt;
            return -1;
        }
        if (ioAt + length > iText.size()) {
            ++ioAt;
            return -1;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(iText[ioAt + i]);
            if ((next & 0xC0u) != 0x80u) {
                ++ioAt;
                return -1;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++ioAt;
            return -1;
        }
        ioAt += length;
        return cp;
    }

    static bool IsControl(std::int32_t iCp) {
        return iCp < 0x20 || (iCp >= 0x7F && iCp <= 0x9F) ||
               // zero-width and direction marks, line and paragraph separators, byte-order mark
               (iCp >= 0x200B && iCp <= 0x200F) || (iCp >= 0x2028 && iCp <= 0x202E) ||
               (iCp >= 0x2066 && iCp <= 0x2069) || iCp == 0xFEFF;
    }

    static bool IsBlank(std::int32_t iCp) {
        return iCp == ' ' || iCp == 0xA0 || iCp == 0x3000 || (iCp >= 0x2000 && iCp <= 0x200A);
    }
};

}  // namespace hx
