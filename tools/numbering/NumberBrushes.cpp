#include "tools/numbering/NumberBrushes.h"

#include "platform/core/LineModel.h"
#include "tools/numbering/Annotations.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

bool IsWhitespace(unsigned char c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Bytes that need a look outside a quoted text: braces, the quote and the slash.
constexpr std::array<bool, 256> MakeSpecialTable()
{
    std::array<bool, 256> table{};
    table['{'] = table['}'] = table['"'] = table['/'] = true;
    return table;
}
constexpr std::array<bool, 256> kSpecial = MakeSpecialTable();

std::size_t FindSpecial(const char* p, std::size_t i, std::size_t n)
{
    while (i < n && !kSpecial[static_cast<unsigned char>(p[i])])
        ++i;
    return i;
}

std::size_t FindQuote(const char* p, std::size_t i, std::size_t n)
{
    const void* hit = std::memchr(p + i, '"', n - i);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - p) : n;
}

// The numbering state of one run and the rules that move it.
class Numberer {
public:
    explicit Numberer(std::string& out) : out_(out) {}

    void ProcessLine(std::string_view content, bool isLast);

private:
    void CloseBlock()
    {
        SetCounter(level_ + 1, 0);
        --level_;
    }

    // An opening brace followed by whitespace: raises the level, writes the
    // block's comment to dst (none inside a brush) and counts the block.
    void OpenBlock(std::string& dst)
    {
        ++level_;
        if (level_ == 1) {
            dst.push_back(' ');
            annotations::AppendEntityPattern(dst, counters_[1]);
        } else if (level_ < 3) {
            dst.push_back(' ');
            annotations::AppendBrushPattern(dst, counters_[1] - 1, counters_[2]);
        }
        if (level_ >= 0 && level_ <= 3)
            ++counters_[level_];
    }

    // Counters exist for levels 0 to 3; updates of any other level are dropped.
    void SetCounter(std::int64_t level, std::int64_t value)
    {
        if (level >= 0 && level <= 3)
            counters_[level] = value;
    }

    std::string& out_;
    std::int64_t level_ = 0;
    std::int64_t counters_[4] = {0, 0, 0, 0};
    bool braceOpen_ = false;
    std::string pending_;  // comments of one-line blocks, written at the line's end
};

void Numberer::ProcessLine(std::string_view content, bool isLast)
{
    // An old comment and everything after it, line end included, becomes one LF.
    std::string_view ending = isLast ? std::string_view() : std::string_view("\r\n");
    const std::size_t marker = content.find(annotations::kMarker);
    if (marker != std::string_view::npos) {
        content = content.substr(0, marker);
        ending = "\n";
    }

    const char* const p = content.data();
    const std::size_t n = content.size();
    // [textEnd, n) is the whitespace at the end of the line's text.
    std::size_t textEnd = n;
    while (textEnd > 0 && IsWhitespace(static_cast<unsigned char>(p[textEnd - 1])))
        --textEnd;

    pending_.clear();
    std::size_t commentAtTextEnd = 0;  // length of a comment written at textEnd
    bool inQuote = false;
    std::size_t i = 0;
    for (;;) {
        if (braceOpen_) {
            if (i == n)
                break;
            const char b = p[i];
            if (b == '{') {
                out_.push_back(b);
                ++i;
                continue;
            }
            if (b == '}') {
                CloseBlock();
                out_.push_back(b);
                ++i;
                continue;
            }
            braceOpen_ = false;
            if (IsWhitespace(static_cast<unsigned char>(b))) {
                if (i >= textEnd) {
                    // Only whitespace up to the line end: the comment follows the brace.
                    const std::size_t before = out_.size();
                    OpenBlock(out_);
                    commentAtTextEnd = out_.size() - before;
                } else {
                    // More text follows: the comment goes after it, so that the
                    // next run's strip does not take that text with it.
                    OpenBlock(pending_);
                }
            }
            // b itself is handled by the scan below.
        }
        const std::size_t j = inQuote ? FindQuote(p, i, n) : FindSpecial(p, i, n);
        out_.append(p + i, j - i);
        if (j == n)
            break;
        const char c = p[j];
        out_.push_back(c);
        i = j + 1;
        if (inQuote) {
            inQuote = false;  // the closing quote
            continue;
        }
        if (c == '{') {
            braceOpen_ = true;
        } else if (c == '}') {
            CloseBlock();
        } else if (c == '"') {
            inQuote = true;
        } else if (i < n && p[i] == '/') {
            // A comment: the rest of the line is plain bytes.
            out_.append(p + i, n - i);
            break;
        }
    }
    if (!pending_.empty())
        out_.insert(out_.size() - (n - textEnd) - commentAtTextEnd, pending_);

    if (!ending.empty()) {
        if (braceOpen_) {
            // The line end (CR or LF) is whitespace after a brace at the text's end.
            braceOpen_ = false;
            OpenBlock(out_);
        }
        out_.append(ending);
    }
}

class BufferLines : public NumberingLineSource {
public:
    explicit BufferLines(std::string_view text) : text_(text), spans_(linemodel::SplitLines(text)) {}
    std::size_t LineCount() const override { return spans_.size(); }
    std::string_view LineContent(std::size_t index) const override
    {
        return text_.substr(spans_[index].begin, spans_[index].length);
    }

private:
    std::string_view text_;
    std::vector<linemodel::LineSpan> spans_;
};

std::string NumberLines(const NumberingLineSource& lines, const NumberingProgress& progress,
                        std::size_t expectedSize)
{
    const std::size_t count = lines.LineCount();
    std::string out;
    out.reserve(expectedSize + expectedSize / 16);
    Numberer numberer(out);
    for (std::size_t i = 0; i < count; ++i) {
        if (progress)
            progress(i, count);
        numberer.ProcessLine(lines.LineContent(i), i + 1 == count);
    }
    return out;
}

}  // namespace

std::string NumberBrushes(const NumberingLineSource& lines, const NumberingProgress& progress)
{
    return NumberLines(lines, progress, 0);
}

std::string NumberBrushes(std::string_view text, const NumberingProgress& progress)
{
    return NumberLines(BufferLines(text), progress, text.size());
}
