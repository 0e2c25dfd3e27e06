#include "engine/ui/RichText.h"

#include "engine/ui/SpriteRegistry.h"

namespace engine::ui {

namespace {

struct Token {
    enum class Kind { Text, Open, Close } kind = Kind::Text;
    std::string_view text;
    glm::vec4 colour{1.0f};
    bool matched = false;
};

// Reads a tag at text[i] ('<'); returns its length, 0 when it is no colour tag.
std::size_t ReadTag(std::string_view text, std::size_t i, Token& tok) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    if (text.substr(i, kClose.size()) == kClose) {
        tok.kind = Token::Kind::Close;
        tok.text = text.substr(i, kClose.size());
        return kClose.size();
    }
    if (text.substr(i, kOpen.size()) != kOpen) {
        return 0;
    }
    const std::size_t end = text.find('>', i + kOpen.size());
    if (end == std::string_view::npos) {
        return 0;
    }
    std::string_view value = text.substr(i + kOpen.size(), end - i - kOpen.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    auto colour = SpriteRegistry::ParseHexColour(value);
    if (!colour) {
        return 0;
    }
    tok.kind = Token::Kind::Open;
    tok.colour = *colour;
    tok.text = text.substr(i, end + 1 - i);
    return end + 1 - i;
}

void AddRun(RichText::Parsed& out, std::size_t begin, const glm::vec4& colour) {
    if (out.visible.size() > begin) {
        out.runs.push_back({begin, out.visible.size(), colour});
    }
}

}  // namespace

RichText::Parsed RichText::Plain(std::string_view text, const glm::vec4& baseColour) {
    Parsed p;
    p.visible = std::string(text);
    AddRun(p, 0, baseColour);
    return p;
}

RichText::Parsed RichText::Parse(std::string_view text, const glm::vec4& baseColour) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        Token tag;
        const std::size_t n = text[i] == '<' ? ReadTag(text, i, tag) : 0;
        if (n == 0) {
            ++i;
            continue;
        }
        if (i > textStart) {
            tokens.push_back({Token::Kind::Text, text.substr(textStart, i - textStart)});
        }
        tokens.push_back(tag);
        i += n;
        textStart = i;
    }
    if (textStart < text.size()) {
        tokens.push_back({Token::Kind::Text, text.substr(textStart)});
    }
    // Pair the tags; the ones left alone become text.
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == Token::Kind::Open) {
            open.push_back(k);
        } else if (tokens[k].kind == Token::Kind::Close && !open.empty()) {
            tokens[k].matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
    Parsed out;
    std::vector<glm::vec4> stack{baseColour};
    std::size_t runStart = 0;
    for (const auto& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched) {
            out.visible += t.text;
            continue;
        }
        AddRun(out, runStart, stack.back());
        runStart = out.visible.size();
        if (t.kind == Token::Kind::Open) {
            // A tag's colour replaces the label's; the label's alpha still applies.
            stack.push_back({glm::vec3(t.colour), t.colour.a * baseColour.a});
        } else {
            stack.pop_back();
        }
    }
    AddRun(out, runStart, stack.back());
    return out;
}

}  // namespace engine::ui
