/*
 * Converts text between QString and the legacy code page, or another code page iconv knows, by
 * running iconv over UTF-16LE, and reads and writes whole files in that code page. Both directions
 * share one template, `convert`, and a callback picks what stands in for input that iconv rejects:
 * '?' when encoding and U+FFFD when decoding.
 */
#include "platform/legacy_text.h"
#include "platform/program_folder.h"

#include <QFile>

#include <cerrno>
#include <iconv.h>
#include <optional>

namespace platform {

namespace {

constexpr const char* kLegacyCodePage = "GBK";

// One conversion through iconv; on a sequence the target cannot take,
// `onInvalid` decides what is written and how many input bytes are skipped.
// nullopt when iconv knows no conversion between the two.
template <class OnInvalid>
std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& input, OnInvalid onInvalid)
{
    QByteArray out;
    // iconv_open returns (iconv_t)-1 when it has no conversion for this pair of code pages, which
    // becomes nullopt.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[1024];
    // Output goes through a fixed 1024-byte buffer; E2BIG only means the buffer filled, so the
    // loop drains it and goes on.
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        // Whatever iconv wrote is kept before the result is checked, so output from a call that
        // stopped on E2BIG or a bad sequence is not lost.
        out.append(buffer, int(sizeof buffer - dstLeft));
        if (r != size_t(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or a truncated sequence at the end (EINVAL).
        const size_t skip = std::min(inLeft, onInvalid(out, in, inLeft));
        in += skip;
        // The skip was clamped to inLeft, so a callback asking for 4 bytes with only 2 left ends
        // the loop instead of wrapping inLeft.
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray toLegacyCodePage(const QString& text)
{
    // text.size() counts 16-bit units, so a 3-unit string gives 6 bytes.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return convert(kLegacyCodePage, "UTF-16LE", utf16, [](QByteArray& out, const char* at, size_t) {
               out.append('?');
               const ushort unit = ushort(uchar(at[0]) | (uchar(at[1]) << 8));
               // A high surrogate starts a 4-byte pair, so a character outside the BMP becomes one
               // '?', not two.
               return QChar::isHighSurrogate(unit) ? size_t(4) : size_t(2);
           })
        .value_or(QByteArray());
}

std::optional<QString> fromCodePage(const char* codePage, const QByteArray& bytes)
{
    const std::optional<QByteArray> utf16 = convert("UTF-16LE", codePage, bytes,
                                                    [](QByteArray& out, const char*, size_t) {
                                                        // Each rejected byte becomes U+FFFD, written as its
                                                        // two little-endian bytes, and only that byte is
                                                        // skipped, so the next one may begin a valid
                                                        // sequence.
                                                        out.append("\xfd\xff", 2);
                                                        return size_t(1);
                                                    });
    if (!utf16)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(utf16->constData()), utf16->size() / 2);
}

QString fromLegacyCodePage(const QByteArray& bytes)
{
    // A code page that iconv does not know gives an empty string here, not nullopt.
    return fromCodePage(kLegacyCodePage, bytes).value_or(QString());
}

bool writeLegacyTextFile(const QString& path, const QString& text, QString* error)
{
    // Replaced, never written through: other programs read these files.
    return replaceFile(path, toLegacyCodePage(text), error);
}

std::optional<QString> readLegacyTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromLegacyCodePage(file.readAll());
}

} // namespace platform
