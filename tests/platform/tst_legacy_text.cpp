/*
 * Checks text conversion between QString and the legacy code page and other named code pages,
 * writing and reading whole files in that code page, and the text form of machine key values. Each
 * encode row is encoded to fixed bytes and, where it can be, decoded back; bytes that form no
 * character decode to U+FFFD. fromCodePage gives an empty optional for an unknown code page name.
 * Key values must survive decode, encode and decode again, and TestEnv supplies the scratch folder
 * and the key store that the last test expects to start without its path.
 */
#include "platform/legacy_text.h"
#include "platform/machine_keys.h"
#include "support/test_env.h"

#include <QFile>
#include <QTest>

using namespace testing;

class TestLegacyText : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void invalidBytesDecodeToReplacement();
    void otherCodePages_data();
    void otherCodePages();
    void fileIsOverwrittenWhole();
    void unwritableFileIsReported();
    void storedKeyValues_data();
    void storedKeyValues();
    void keyPathsAndMissingValues();
};

void TestLegacyText::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The bytes are fixed by the row; the CR LF ending passes through as 0d 0a.
    QTest::newRow("log-off word") << QStringLiteral("注销\r\n") << QByteArray::fromHex("d7a2cffa0d0a");
    QTest::newRow("ascii") << QStringLiteral("C:\\x") << QByteArray("C:\\x");
    // A character the code page lacks becomes a single '?', so the four UTF-16 units of "a😀b" give
    // three bytes.
    QTest::newRow("outside the code page") << QStringLiteral("a😀b") << QByteArray("a?b");
    // Empty text gives empty bytes.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestLegacyText::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(platform::toLegacyCodePage(text), bytes);
    // The '?' row cannot decode back to the emoji, so rows holding its first UTF-16 unit skip the
    // reverse check.
    if (!text.contains(QChar(0xd83d)))
        QCOMPARE(platform::fromLegacyCodePage(bytes), text);
}

void TestLegacyText::invalidBytesDecodeToReplacement()
{
    // One undecodable byte gives one U+FFFD and the bytes on either side are kept.
    QCOMPARE(platform::fromLegacyCodePage(QByteArray::fromHex("41ff42")), QStringLiteral("A\ufffdB"));
    // A d7 cut off at the end, which opens a two-byte character in the first encode row, still
    // gives just one U+FFFD.
    QCOMPARE(platform::fromLegacyCodePage(QByteArray::fromHex("41d7")), QStringLiteral("A\ufffd"));
}

void TestLegacyText::otherCodePages_data()
{
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // "~": the code page is not known
    QTest::newRow("Western") << QByteArray("CP1252") << QByteArray("\x80 caf\xe9") << QStringLiteral("€ café");
    QTest::newRow("Japanese") << QByteArray("CP932") << QByteArray::fromHex("93fa967b") << QStringLiteral("日本");
    // A lead byte with no byte after it decodes to one replacement, not to nothing.
    QTest::newRow("a lead byte without its trail")
        << QByteArray("CP932") << QByteArray::fromHex("41 93") << QStringLiteral("A\ufffd");
    // a0 begins no sequence, so it alone is replaced and decoding goes on with B.
    QTest::newRow("a byte no sequence begins with")
        << QByteArray("CP932") << QByteArray::fromHex("41 a0 42") << QStringLiteral("A\ufffdB");
    QTest::newRow("unknown") << QByteArray("CP99999") << QByteArray("abc") << QStringLiteral("~");
}

void TestLegacyText::otherCodePages()
{
    QFETCH(QByteArray, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // value_or turns the empty optional of an unknown code page into "~", so every row shares one
    // comparison.
    QCOMPARE(platform::fromCodePage(codePage.constData(), bytes).value_or(QStringLiteral("~")), text);
}

void TestLegacyText::fileIsOverwrittenWhole()
{
    TestEnv env(false);
    const QString path = env.path("out.txt");
    QVERIFY(platform::writeLegacyTextFile(path, QStringLiteral("a much longer first text")));
    // The shorter second write must truncate the file: only its four bytes may remain, none of the
    // longer first text.
    QVERIFY(platform::writeLegacyTextFile(path, QStringLiteral("注销")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray::fromHex("d7a2cffa"));
    // value() throws on an empty optional, so a failed read ends the test here.
    QCOMPARE(platform::readLegacyTextFile(path).value(), QStringLiteral("注销"));
}

void TestLegacyText::unwritableFileIsReported()
{
    TestEnv env(false);
    QString error;
    // The error pointer is optional; when given, a failure into folders that do not exist fills it
    // with text.
    QVERIFY(!platform::writeLegacyTextFile(env.path("no/such/dir/f.txt"), "x", &error));
    QVERIFY(!error.isEmpty());
    // A missing file gives an empty optional rather than an empty string.
    QVERIFY(!platform::readLegacyTextFile(env.path("missing.txt")));
}

void TestLegacyText::storedKeyValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    // Plain text is stored with a closing zero byte: 13 characters plus the zero make 14 bytes.
    QTest::newRow("text") << "/usr/bin/tool" << 1 << QByteArray("/usr/bin/tool\0", 14);
    QTest::newRow("chinese text") << "系统" << 1 << QByteArray::fromHex("cfb5cdb300");
    // The eight hex digits are stored lowest byte first, so 0000010a becomes 0a 01 00 00, the same
    // bytes setNumber writes for 266 below.
    QTest::newRow("number") << "dword:0000010a" << 4 << QByteArray::fromHex("0a010000");
    // With hex(1) the listed bytes are taken exactly, and no zero is added.
    QTest::newRow("text without zero") << "hex(1):41,42" << 1 << QByteArray("AB");
    QTest::newRow("expandable text") << "hex(2):41,00" << 2 << QByteArray("A\0", 2);
    QTest::newRow("binary") << "hex:01,ff" << 3 << QByteArray::fromHex("01ff");
    // Text that fails to parse as hex is kept as plain text: 6 characters plus the zero give 7
    // bytes.
    QTest::newRow("bad hex is text") << "hex:zz" << 1 << QByteArray("hex:zz\0", 7);
}

void TestLegacyText::storedKeyValues()
{
    QFETCH(QString, stored);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    const platform::MachineKeyValue v = platform::MachineKeys::decode(stored);
    QCOMPARE(v.type, type);
    QCOMPARE(v.data, data);
    // Only type and data must come back; the text encode produces is never compared with the
    // stored row.
    const platform::MachineKeyValue again = platform::MachineKeys::decode(platform::MachineKeys::encode(v));
    QCOMPARE(again.type, v.type);
    QCOMPARE(again.data, v.data);
}

void TestLegacyText::keyPathsAndMissingValues()
{
    TestEnv env(false);
    using platform::MachineKeys;
    const QString path = QStringLiteral("SOFTWARE\\Maker\\Tool");
    QVERIFY(!MachineKeys::keyExists(platform::localMachine(), path));
    MachineKeys::setNumber(platform::localMachine(), path, "Size", 266);
    MachineKeys::setValue(platform::localMachine(), path, "Raw", {platform::KeyText, "a,b"});
    QVERIFY(MachineKeys::keyExists(platform::localMachine(), path));
    QVERIFY(MachineKeys::keyExists(platform::localMachine(), "SOFTWARE\\Maker"));
    // A key never written does not exist, even beside one that does.
    QVERIFY(!MachineKeys::keyExists(platform::localMachine(), "SOFTWARE\\Other"));
    // A value missing from an existing key gives an empty optional.
    QVERIFY(!MachineKeys::value(platform::localMachine(), path, "Missing"));
    QCOMPARE(MachineKeys::value(platform::localMachine(), path, "Size")->data, QByteArray::fromHex("0a010000"));
    // A value with commas reads back whole.
    QCOMPARE(MachineKeys::value(platform::localMachine(), path, "Raw")->data, QByteArray("a,b"));
}

QTEST_GUILESS_MAIN(TestLegacyText)
#include "tst_legacy_text.moc"
