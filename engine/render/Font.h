// A font at one pixel size (SDL2_ttf): measures UTF-8 text and renders it to a picture. The
// sizes of one file can share one open face (Font::Face), set to a font's size when it is used:
// SDL2_ttf's glyph cache then holds the glyphs of one size at a time.
// Emoji the face lacks (and every pictograph from U+1F000 on) come from the colour emoji face
// when one is given, scaled to a little above the letters' size and centred in the line; a
// variation selector or joiner after one takes no room.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

class EmojiFace;

class Font {
  public:
    // One open face of a font file, at the size of the font that used it last.
    class Face {
      public:
        // Null (and the reason in error) when the file cannot be opened.
        static std::shared_ptr<Face> Open(const std::string& path, int pixelSize,
                                          std::string* error = nullptr);
        ~Face();
        Face(const Face&) = delete;
        Face& operator=(const Face&) = delete;
        // The face at the size (changed only when it is at another one).
        _TTF_Font* At(int pixelSize);
        int Size() const { return pixelSize_; }

      private:
        Face(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}
        _TTF_Font* font_;
        int pixelSize_;
    };

    // Opens the font file at the size; null (and the reason in error) when it cannot. The emoji
    // face, when given, must outlive the font.
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize,
                                      std::string* error = nullptr,
                                      const EmojiFace* emoji = nullptr);
    // The size of a face that is shared with the other sizes of its file; null (and the reason
    // in error) for a size that is not positive or that the face cannot be set to.
    static std::unique_ptr<Font> Open(std::shared_ptr<Face> face, int pixelSize,
                                      std::string* error = nullptr,
                                      const EmojiFace* emoji = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return pixelSize_; }
    // Height of one line of text in pixels.
    int LineHeight() const;
    // Width in pixels of the text on one line; 0 for an empty text.
    int MeasureWidth(std::string_view utf8) const;
    // How many characters (code points) from the start of the text fit in maxWidth pixels.
    int FitCount(std::string_view utf8, int maxWidth) const;
    // The text's letters in the colour (white unless given) with coverage in alpha, emoji in
    // their own colours; an empty picture for an empty text. A renderer that tints the whole
    // picture would darken the emoji of a dark text, so the letters' colour is drawn in here.
    Image Render(std::string_view utf8, glm::u8vec3 letters = glm::u8vec3(255)) const;

  private:
    // A stretch of the text drawn by one face: letters of this font, or one emoji.
    struct Run {
        bool emoji = false;
        std::string text;        // the letters (UTF-8)
        char32_t codePoint = 0;  // the emoji
        int codePoints = 0;      // characters the run stands for in the text
    };

    Font(std::shared_ptr<Face> face, int pixelSize, int lineHeight, const EmojiFace* emoji)
        : face_(std::move(face)), pixelSize_(pixelSize), lineHeight_(lineHeight), emoji_(emoji) {}
    // The face at this font's size.
    _TTF_Font* Use() const { return face_->At(pixelSize_); }
    // The runs of the text; empty when it holds no emoji (then the font draws it alone).
    std::vector<Run> Runs(std::string_view utf8) const;
    int LettersWidth(const std::string& text) const;
    // The height an emoji is drawn at.
    int EmojiHeight() const;
    Image RenderLetters(const std::string& text) const;

    std::shared_ptr<Face> face_;
    int pixelSize_;
    int lineHeight_;
    const EmojiFace* emoji_;
};

}  // namespace engine
