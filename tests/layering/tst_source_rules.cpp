// The rules of docs/architecture.md that a reading of the sources decides,
// kept by reading them: each rule is run over src/, where it must find
// nothing, and over a breach planted in a folder of its own, which it must
// name by file, line and rule. A rule that could no longer see its breach
// would pass on anything.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// One file as every rule reads it. text is the file with its comments blanked one character for
// one, so an offset into text sits on the same line as in the file. lines is that same text split
// at each line break, so lines index i is line i + 1. readSources fills all three, and the rules
// only read them.
struct Source {
    // The exemption tables and kTableKits compare against this path or its stem, so
    // "shell/stamp_rules.cpp" in kClockReaders matches only that file under the folder read.
    QString path; // relative to the folder read, with "/"
    // Positions that a regular expression finds in this text go to lineAt. String literals are
    // kept, since most rules look for SQL or names inside them.
    QString text; // comments blanked, lines kept
    // linesMatching tests these one at a time, so a pattern it runs never spans two lines.
    QStringList lines;

    int lineAt(qsizetype offset) const { return int(text.left(offset).count(QLatin1Char('\n'))) + 1; }
    // Everything before the last dot. "offices/office_records.cpp" and "offices/office_records.h"
    // both give "offices/office_records", which is how a header and its source count as one file
    // for tableNamed and for who declared a table.
    QString stem() const { return path.left(path.lastIndexOf(QLatin1Char('.'))); }
    // The first folder of the path, such as "db" for "db/sqlite_bridge.cpp"; the rules skip or
    // exempt whole folders by it.
    QString top() const { return path.section(QLatin1Char('/'), 0, 0); }
    // Tested on the stem, so both the header and the source of a records pair count.
    bool isRecords() const { return stem().endsWith(QLatin1String("_records")); }
    // A Designer form (XML), read only by the rules that say so.
    bool isForm() const { return path.endsWith(QLatin1String(".ui")); }
};

// The text with each comment blanked (its line breaks kept), so a rule never
// reads a comment, and strings left as they are.
QString withoutComments(const QString& text)
{
    // Blanking replaces one character with one space on a copy, so the result keeps the length and
    // every offset of the input.
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        // A null character past the end, so a lone '/' as the last character starts nothing.
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case Code:
            // R followed by a quote is a raw string only when the R begins a token, not when it
            // ends a name. Its body is jumped over whole, since a raw string has no escapes and
            // may hold quotes and "//" that would otherwise flip the state.
            if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !(out.at(i - 1).isLetterOrNumber() || out.at(i - 1) == QLatin1Char('_')))) {
                // A raw string: on to the end its delimiter marks.
                const qsizetype open = out.indexOf(QLatin1Char('('), i + 2);
                // The closing sequence is ')' plus the delimiter written between R" and '(' plus
                // '"'. For R"x(...)x" it is )x".
                const QString end = QLatin1Char(')') + out.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype close = out.indexOf(end, open);
                // Lands on the last character of the closing sequence, so the loop's ++i moves
                // past it. With no closing sequence, the rest of the text is taken as the raw
                // string.
                i = close < 0 ? out.size() : close + end.size() - 1;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\''))
                state = Char;
            break;
        // Both literal kinds share one case. A backslash skips the character after it, so \" or \'
        // never ends the literal, and only the quote kind that opened it closes it.
        case String:
        case Char:
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char(state == String ? '"' : '\''))
                state = Code;
            break;
        // The state goes back to Code on the line break itself, before the blanking step below, so
        // the break stays and the next line keeps its number.
        case Line:
            if (c == QLatin1Char('\n'))
                state = Code;
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out[i] = out[i + 1] = QLatin1Char(' ');
                ++i;
                state = Code;
            }
            break;
        }
        // Runs after the state change, so the first '/' of a comment, which switched the state on
        // this same step, is blanked too. Line breaks inside a block comment stay, keeping line
        // numbers.
        if ((state == Line || state == Block) && out.at(i) != QLatin1Char('\n'))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

// A form's text with each XML comment blanked, its line breaks kept.
QString withoutXmlComments(const QString& text)
{
    // The same one-for-one blanking as withoutComments, on a copy, for forms.
    QString out = text;
    // Each search starts again at open, whose characters are now blanks, so it finds the next
    // comment and cannot stop on the same one twice.
    for (qsizetype open = out.indexOf(QLatin1String("<!--")); open >= 0;
         open = out.indexOf(QLatin1String("<!--"), open)) {
        const qsizetype close = out.indexOf(QLatin1String("-->"), open);
        // close + 3 takes in "-->". A comment that is never closed blanks the rest of the form.
        const qsizetype end = close < 0 ? out.size() : close + 3;
        for (qsizetype i = open; i < end; ++i)
            if (out.at(i) != QLatin1Char('\n'))
                out[i] = QLatin1Char(' ');
    }
    return out;
}

// Reads every .cpp, .h and .ui file under root, subfolders included, and returns them sorted by
// path. A file that cannot be opened is left out without a report.
QList<Source> readSources(const QString& root)
{
    QList<Source> out;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Source s;
        // The path relative to root, with '/' as Qt writes it, as the exemption tables and the
        // problem messages expect.
        s.path = QDir(root).relativeFilePath(file.fileName());
        const QString text = QString::fromUtf8(file.readAll());
        // Forms lose their XML comments and code loses its C++ comments. lines is split from the
        // blanked text, so text and lines stay in step.
        s.text = s.isForm() ? withoutXmlComments(text) : withoutComments(text);
        s.lines = s.text.split(QLatin1Char('\n'));
        out.append(s);
    }
    // Sorting by path fixes the order problems come out in, which breachIsNamed compares exactly.
    // It also decides which of two declarations of one table comes first: "offices/..." sorts
    // before "suppliers/...", so the suppliers file is the one reported.
    std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return out;
}

// Builds "path:line: what: rule (docs/architecture.md)". For example, "app/main_window.cpp:2:
// reads the real time (time(nullptr)): " followed by the clock rule.
QString problem(const Source& s, int line, const QString& what, const QString& rule)
{
    return QStringLiteral("%1:%2: %3: %4 (docs/architecture.md)").arg(s.path).arg(line).arg(what, rule);
}

// Each line matching pattern, outside the files exempt says, is a problem;
// the sources read are the C++ files, or the forms.
enum class Read { Code, Forms };
// The shared body of the simple rules: one problem per matching line, with the pattern's first
// capture put into what's %1, so each pattern passed here needs a first capture group.
QStringList linesMatching(const QList<Source>& sources, const QRegularExpression& pattern, const QString& what,
                          const QString& rule, const std::function<bool(const Source&)>& exempt,
                          Read read = Read::Code)
{
    QStringList out;
    for (const Source& s : sources) {
        // Read picks the kind. With Read::Code the forms are skipped, and with Read::Forms every
        // C++ file is, so a form is read only by a rule that asks for forms.
        if (s.isForm() != (read == Read::Forms) || exempt(s))
            continue;
        for (int i = 0; i < s.lines.size(); ++i) {
            // match, not globalMatch: a line with two hits is one problem naming the first. A line
            // reading both tai_clock and gps_clock gives "tai_clock" alone.
            const QRegularExpressionMatch m = pattern.match(s.lines.at(i));
            if (m.hasMatch())
                out << problem(s, i + 1, what.arg(m.captured(1)), rule);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// A table is written only by the records that declare it.

const QString kTablesRule = QStringLiteral("a table is written only by the records that declare it");

// A table's first declaration: its name as written, the file that declared it, and the line, for
// the "declared by path:line" message. in points into the list readSources returned, which must
// outlive the map that holds these.
struct Declared {
    QString table;
    const Source* in;
    int line;
};

// The table an expression names: a literal, a declared table's name(), or a
// constant or function that returns either, looked up in the file and its
// header or source, then, when qualified, in every file.
std::optional<QString> tableNamed(QString expr, const Source& in, const QList<Source>& sources,
                                  const QHash<QString, QString>& variables)
{
    // Trimmed, so an argument cut from a call together with its blanks still matches the anchored
    // patterns below.
    expr = expr.trimmed();
    // Accepts a bare literal or one wrapped in QStringLiteral or QLatin1String;
    // QStringLiteral("预算体系索引") gives 预算体系索引.
    static const QRegularExpression literal(QStringLiteral("^(?:QStringLiteral|QLatin1String)?\\(?\\s*\"([^\"]+)\"\\s*\\)?$"));
    if (const QRegularExpressionMatch m = literal.match(expr); m.hasMatch())
        return m.captured(1);
    // Looks up "path|variable" in the map built from declarations, so only a declaration in that
    // very file can name a table through name().
    const auto variable = [&](const Source& s, const QString& name) -> std::optional<QString> {
        const QString key = s.path + QLatin1Char('|') + name;
        return variables.contains(key) ? std::optional(variables.value(key)) : std::nullopt;
    };
    // kOffices.name() gives the table kOffices was declared with in this file.
    static const QRegularExpression nameOf(QStringLiteral("^(\\w+)\\.name\\(\\)$"));
    if (const QRegularExpressionMatch m = nameOf.match(expr); m.hasMatch())
        return variable(in, m.captured(1));
    // An optionally qualified name, optionally called with no arguments.
    // offices::OfficeRecords::table() gives the qualifier "offices::OfficeRecords::" and the name
    // "table". A call with arguments, such as madeName(3), fails here and the table is left
    // unnamed.
    static const QRegularExpression constant(QStringLiteral("^((?:\\w+::)*)(\\w+)(?:\\(\\))?$"));
    const QRegularExpressionMatch m = constant.match(expr);
    if (!m.hasMatch())
        return std::nullopt;
    const QString qualifier = m.captured(1);
    const QString name = m.captured(2);
    // A literal, or a declaration's name() (an accessor of the records).
    const QString value = QStringLiteral("\\s*(?:\\(\\s*\\)\\s*(?:const\\s*)?\\{\\s*return\\s+|=\\s*|\\{\\s*)"
                                         "(?:QStringLiteral\\(\"([^\"]+)\"\\)|(\\w+)\\.name\\(\\))");
    // None when s has no such definition; else what it names, if the check can.
    const auto valueIn = [&](const Source& s,
                             const QRegularExpression& definition) -> std::optional<std::optional<QString>> {
        // An empty outer optional means s does not define the name, so the search goes on to the
        // next file. A present outer optional ends the search even when its inner one is empty,
        // which happens when the definition returns a name() of a variable the check cannot
        // resolve.
        const QRegularExpressionMatch d = definition.match(s.text);
        if (!d.hasMatch())
            return std::nullopt;
        // Capture 1 is the literal. Otherwise capture 2 is a declaration variable whose name() is
        // returned, resolved in the file s that holds the definition.
        return d.hasCaptured(1) ? std::optional(d.captured(1)) : variable(s, d.captured(2));
    };
    // The name defined unqualified, not right after a word character or ':'. Examples are "const
    // QString kTable = ..." or an in-class "static QString table() { return ...".
    const QRegularExpression own(QStringLiteral("(?<![\\w:])%1%2").arg(QRegularExpression::escape(name), value));
    // Only the file itself and its partner with the same stem are searched for an unqualified
    // definition.
    for (const Source& s : sources)
        if (s.stem() == in.stem())
            if (const auto v = valueIn(s, own))
                return *v;
    // An unqualified name that neither file defines is left unnamed; only a qualified name is
    // searched for across all sources.
    if (qualifier.isEmpty())
        return std::nullopt;
    // The last part of the qualifier. For "offices::OfficeRecords::" the sections split at "::"
    // are offices, OfficeRecords and an empty one, so -2 picks OfficeRecords.
    const QString cls = qualifier.section(QStringLiteral("::"), -2, -2);
    // An out-of-class definition in any file, such as "QString OfficeRecords::table()\n{\n
    // return QStringLiteral(...)". The value pattern lets blanks and line breaks sit between the
    // parts.
    const QRegularExpression qualified(
        QStringLiteral("\\b%1::%2%3").arg(QRegularExpression::escape(cls), QRegularExpression::escape(name), value));
    // Sources are in path order, so the first file defining the name wins.
    for (const Source& s : sources)
        if (const auto v = valueIn(s, qualified))
            return *v;
    // Defined in its class: in the file that declares the class.
    const QRegularExpression classHead(QStringLiteral("\\b(?:class|struct)\\s+%1\\b[^;]*\\{").arg(cls));
    // An in-class definition: the unqualified pattern is run over each file that opens the class
    // body.
    for (const Source& s : sources)
        if (s.text.contains(classHead))
            if (const auto v = valueIn(s, own))
                return *v;
    return std::nullopt;
}

// The text with each pair of adjacent literals ("UPDATE " "[设置管理处] ...")
// made one, its quotes blanked and its lines kept.
QString literalsJoined(const QString& text)
{
    // A quote, only blanks, then a quote, with no backslash before the first. Blanking both quotes
    // turns "UPDATE " "\n [设置管理处] ..." into one literal. The characters between, line breaks
    // included, stay where they were, so offsets and line numbers are unchanged.
    static const QRegularExpression adjacent(QStringLiteral("(?<!\\\\)\"(\\s*)\""));
    QString out = text;
    for (QRegularExpressionMatchIterator it = adjacent.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out[m.capturedStart()] = QLatin1Char(' ');
        out[m.capturedEnd() - 1] = QLatin1Char(' ');
    }
    return out;
}

// Which characters of the text (comments blanked) lie inside a string
// literal, its quotes aside.
QList<bool> insideLiterals(const QString& text)
{
    // One flag per character. It is true for the contents of a string literal, raw or not, and
    // false for code, for comments already blanked, for the quotes that open and close a literal,
    // and for every character literal. That false quote is how sqlOnlyInRecords tells an opening
    // quote from content.
    QList<bool> out(text.size(), false);
    enum { Code, String, Char } state = Code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (state) {
        case Code:
            // The same raw-string test as withoutComments. Only the characters between '(' and the
            // closing ')' are flagged, not the delimiters.
            if (c == QLatin1Char('R') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')
                && (i == 0 || !(text.at(i - 1).isLetterOrNumber() || text.at(i - 1) == QLatin1Char('_')))) {
                const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
                const QString end = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype close = open < 0 ? -1 : text.indexOf(end, open);
                const qsizetype last = close < 0 ? text.size() : close;
                for (qsizetype j = open + 1; j < last; ++j)
                    out[j] = true;
                // As in withoutComments, the index moves to the last character of the closing
                // sequence, or past the end when there is none.
                i = close < 0 ? text.size() : close + end.size() - 1;
            } else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\''))
                state = Char;
            break;
        case String:
        case Char:
            // An escape and the character it escapes both count as content of a string, so a "\n"
            // at the start of a literal is inside it and an escaped quote does not close it. In a
            // character literal both stay false.
            if (c == QLatin1Char('\\')) {
                out[i] = state == String;
                if (i + 1 < text.size())
                    out[++i] = state == String;
            } else if (c == QLatin1Char(state == String ? '"' : '\''))
                state = Code;
            else
                out[i] = state == String;
            break;
        }
    }
    return out;
}

// The expression that fills placeholder %number of the statement around
// `at`: the .arg calls of the statement fill its placeholders in the order
// of their numbers, a call given several texts several of them. Empty when
// the statement has no such argument.
QString placeholderArgument(const QString& text, const QList<bool>& literal, qsizetype at, int number)
{
    // True when character i is outside a literal and is one of the characters in of.
    const auto code = [&](qsizetype i, const QString& of) { return !literal.at(i) && of.contains(text.at(i)); };
    // Walks back to just after a ';', '{' or '}' outside literals: the start of the statement, or
    // of the text.
    qsizetype start = at;
    while (start > 0 && !code(start - 1, QStringLiteral(";{}")))
        --start;
    // Walks on to the next ';' outside literals. Braces do not stop this walk, so an argument such
    // as {} inside the call stays in the statement.
    qsizetype end = at;
    while (end < text.size() && !code(end, QStringLiteral(";")))
        ++end;
    QList<int> numbers;
    // Collects each distinct number after a '%' inside a literal, once. "DELETE FROM %3 WHERE %1 =
    // %2" gives 3, 1, 2, which the sort below makes 1, 2, 3.
    for (qsizetype i = start; i + 1 < end; ++i) {
        if (!literal.at(i) || text.at(i) != QLatin1Char('%') || !text.at(i + 1).isDigit())
            continue;
        qsizetype j = i + 1;
        while (j < end && text.at(j).isDigit())
            ++j;
        if (const int n = text.mid(i + 1, j - i - 1).toInt(); !numbers.contains(n))
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    QStringList arguments;
    static const QRegularExpression call(QStringLiteral("\\.arg\\s*\\("));
    // A number, a character: a field width or a fill, not a text.
    static const QRegularExpression format(QStringLiteral("^(?:-?\\d+|'.'|QLatin1Char\\b.*|QChar\\b.*)$"));
    // Only .arg calls from the statement's start up to its end count; one written inside a literal
    // is text, not a call.
    for (QRegularExpressionMatchIterator it = call.globalMatch(text, start); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() >= end)
            break;
        if (literal.at(m.capturedStart()))
            continue;
        QStringList given;
        // depth counts brackets of all three kinds outside literals, so a comma inside a nested
        // call or a braced list does not split the arguments. A comma inside a string is never
        // seen.
        int depth = 0;
        qsizetype from = m.capturedEnd();
        for (qsizetype i = from; i < text.size(); ++i) {
            if (literal.at(i))
                continue;
            const QChar c = text.at(i);
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
                ++depth;
            else if ((c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) && depth-- == 0) {
                given << text.mid(from, i - from).trimmed();
                break;
            } else if (c == QLatin1Char(',') && depth == 0) {
                given << text.mid(from, i - from).trimmed();
                from = i + 1;
            }
        }
        // .arg(text, width, fill) fills one placeholder, not several. When any argument after the
        // first is a number or a character, only the first is kept, so .arg(x, 5,
        // QLatin1Char('0')) gives x alone.
        if (given.size() > 1 && std::any_of(given.cbegin() + 1, given.cend(), [](const QString& g) {
                return format.match(g).hasMatch();
            }))
            given = given.mid(0, 1);
        // Texts pile up in call order: .arg(a).arg(b).arg(c) gives a, b, c, and .arg(a, b) gives
        // a, b.
        arguments += given;
    }
    // The placeholder's rank picks its text. Take "UPDATE %2 SET %1 =
    // ?".arg(QStringLiteral("[编号字], [起始编号]"), OfficeRecords::table()): the numbers are 1 and 2, %2
    // has rank 1, and the text at 1 is OfficeRecords::table(). With fewer texts than placeholders
    // the result is empty.
    const qsizetype index = numbers.indexOf(number);
    return index >= 0 && index < arguments.size() ? arguments.at(index) : QString();
}

// The records kits that write the table of the declaration they are called
// on, joined into their statements; each with its reason.
const QHash<QString, QString> kTableKits = {
    {QStringLiteral("routes/route_step_records"),
     QStringLiteral("the step path kit, writing the table its routes::StepPath names")},
};

// Three passes over the sources, each skipping db/ and forms. The first maps each declaration to
// its table and reports a table declared by two records. The second reports any declaration
// another file could reach. The third finds each write, by SQL text, by a db helper or by a batch,
// and reports one whose table no records declare or other records declare.
QStringList tablesWrittenByTheirRecords(const QList<Source>& sources)
{
    QStringList out;
    // db::Table<Row> name{<table>, ...} and routes::StepPath<Step> name{{.table = <table>, ...
    static const QRegularExpression declaration(QStringLiteral(
        "(?:db::Table|routes::StepPath)<[^;{}()]*>\\s+(\\w+)\\s*[{(]\\s*(?:\\{\\s*\\.table\\s*=\\s*)?([^,{}]+?)\\s*,"));
    // The key is "path|variable", so tableNamed resolves kOffices.name() only against the file
    // that declared kOffices.
    QHash<QString, QString> variables; // "path|variable" -> table
    // Keyed by the case-folded name, so the same table written in another case still counts as
    // one.
    QHash<QString, Declared> declared; // table, case folded -> declaration
    for (const Source& s : sources) {
        if (s.top() == QLatin1String("db") || s.isForm())
            continue; // the kit's own templates
        for (QRegularExpressionMatchIterator it = declaration.globalMatch(s.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // An empty variable map: a declaration is named by a literal or a constant, never
            // through another declaration.
            const std::optional<QString> table = tableNamed(m.captured(2), s, sources, {});
            if (!table) {
                out << problem(s, s.lineAt(m.capturedStart()),
                               QStringLiteral("declares a table the check cannot name (%1)").arg(m.captured(2)),
                               kTablesRule);
                continue;
            }
            variables.insert(s.path + QLatin1Char('|') + m.captured(1), *table);
            // A second declaration from another stem is reported against the first, which path
            // order decides. A declaration from the same stem replaces the stored entry.
            if (const auto d = declared.constFind(table->toCaseFolded()); d != declared.cend() && d->in->stem() != s.stem())
                out << problem(s, s.lineAt(m.capturedStart()),
                               QStringLiteral("declares [%1], declared by %2:%3").arg(*table, d->in->path).arg(d->line),
                               kTablesRule);
            else
                declared.insert(table->toCaseFolded(), {*table, &s, s.lineAt(m.capturedStart())});
        }
    }

    // A declaration is its file's own: one another file reaches (in a
    // header, handed out by a function, an extern) could write its table
    // unseen, through the declaration's own insert, update and remove.
    const QString declarationType = QStringLiteral(
        "\\b(?:(?:db|routes)::)?(?:Table<[^;{}()]*>|TableDefinition|TableShape|StepPath<[^;{}()]*>)\\s*(?:const\\s*)?");
    // In a header, any variable or function of a declaration type, by value, reference or pointer,
    // followed by '(', '{' or ';'. "static const db::Table<Office>& declaration();" is reported as
    // declaration.
    static const QRegularExpression inHeader(declarationType + QStringLiteral("[&*]?\\s*(?:const\\s*)?(\\w+)\\s*[({;]"));
    // In a source, either an extern of a declaration type, or a function returning one by
    // reference or pointer that is only declared, ending in ';'. A definition with a body, such as
    // OfficeRecords::declaration() { return kOffices; }, matches neither, and nor does a parameter
    // such as (const db::Table<Office>& own).
    static const QRegularExpression elsewhere(
        QStringLiteral("\\bextern\\b[^;]*") + declarationType + QStringLiteral("[&*]?\\s*(?:const\\s*)?(\\w+)|")
        + declarationType + QStringLiteral("[&*]\\s*(?:const\\s*)?(\\w+)\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?;"));
    for (const Source& s : sources) {
        if (s.top() == QLatin1String("db") || s.isForm() || kTableKits.contains(s.stem()))
            continue;
        const bool header = s.path.endsWith(QLatin1String(".h"));
        for (QRegularExpressionMatchIterator it = (header ? inHeader : elsewhere).globalMatch(s.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Capture 1 is the name from the header pattern or from the extern; capture 2 is the
            // function's name from the second alternative.
            const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            out << problem(s, s.lineAt(m.capturedStart()),
                           QStringLiteral("hands out a table's declaration (%1), through which another file could "
                                          "write it")
                               .arg(name),
                           kTablesRule);
        }
    }

    // SQL text in any case, the table written in it or joined in (added on,
    // in the statement or the next one's +=, or an .arg), and the statement
    // helpers that take a table.
    static const QRegularExpression keyword(
        QStringLiteral("\\b(?:INSERT\\s+OR\\s+\\w+\\s+INTO|INSERT\\s+INTO|REPLACE\\s+INTO|MERGE\\s+INTO|TRUNCATE\\s+TABLE|"
                       "DELETE\\s+FROM|INSERT|UPDATE|DELETE|MERGE|TRUNCATE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // What goes on from a literal that ends before its table: an operator,
    // or the next statement adding on (sql += ...).
    static const QRegularExpression goesOn(QStringLiteral("\"\\s*\\)*\\s*(?:[+%]|;\\s*\\w+\\s*\\+=)\\s*"));
    // The next operand is a literal, possibly wrapped; tableAt reads its start.
    static const QRegularExpression literalNext(
        QStringLiteral("(?:QStringLiteral|QLatin1String|QLatin1StringView|QString)?\\s*\\(?\\s*\""));
    // Otherwise the next operand is db::ident(expr), as capture 1, or a possibly qualified name
    // with at most one member access and an optional empty call, as capture 2.
    static const QRegularExpression expressionNext(
        QStringLiteral("db::ident\\s*\\(\\s*([^;]*?)\\s*\\)(?=\\s*[)+%;,])|"
                       "((?:\\w+::)*\\w+(?:(?:\\.|->)\\w+)?(?:\\(\\))?)"));
    // Unwraps db::ident, so the expression inside is what tableNamed resolves.
    static const QRegularExpression ident(QStringLiteral("^db::ident\\((.*)\\)$"));
    // The table is the first argument of each of these helpers.
    static const QRegularExpression helper(QStringLiteral(
        "\\bdb::(?:insert|insertPlain|insertStatement|updateAsRead|deleteAsRead)\\s*\\(\\s*([^,;]+?)\\s*,"));
    // A batch built from a declaration, as kOffices or kOffices.table().
    static const QRegularExpression batch(
        QStringLiteral("\\bdb::BatchInsert<[^;]*>\\s+\\w+\\s*[({]\\s*(\\w+)(?:\\.table\\(\\))?\\s*[)}]"));
    for (const Source& s : sources) {
        if (s.top() == QLatin1String("db") || s.isForm())
            continue;
        // A table found written and its offset, for lineAt.
        struct Write {
            QString table;
            qsizetype at;
        };
        QList<Write> writes;
        // Joining literals keeps every offset, so lineAt on s still gives the right line for
        // positions in text.
        const QString text = literalsJoined(s.text);
        const QList<bool> literal = insideLiterals(text);
        // Guards the bounds, since tableAt walks past the end of a literal and of the text.
        const auto inLiteral = [&](qsizetype i) { return i >= 0 && i < text.size() && literal.at(i); };
        // Reports an expression the check cannot resolve to a table; kit files are spared.
        const auto unnamed = [&](const QString& expr, qsizetype at) {
            if (!kTableKits.contains(s.stem()))
                out << problem(s, s.lineAt(at),
                               QStringLiteral("writes a table the check cannot name (%1)")
                                   .arg(expr.isEmpty() ? QStringLiteral("?") : expr),
                               kTablesRule);
        };
        // A keyword whose table is not where the check looks: the statement
        // goes on in a way it does not follow.
        const auto unfollowed = [&](const QRegularExpressionMatch& m) {
            if (!kTableKits.contains(s.stem()))
                out << problem(s, s.lineAt(m.capturedStart()),
                               QStringLiteral("writes a table the check cannot find after %1")
                                   .arg(m.captured().simplified()),
                               kTablesRule);
        };
        // Resolves an expression joined into the statement to a table and records the write at at,
        // or reports it unnamed.
        const auto joinedIn = [&](QString expr, qsizetype at) {
            if (const QRegularExpressionMatch i = ident.match(expr); i.hasMatch())
                expr = i.captured(1).trimmed();
            if (const std::optional<QString> table = tableNamed(expr, s, sources, variables))
                writes.append({*table, at});
            else
                unnamed(expr, at);
        };
        // The table at p, in the literal; else where the literal ends.
        const auto tableAt = [&](qsizetype p) -> std::optional<qsizetype> {
            while (inLiteral(p) && (text.at(p).isSpace() || text.at(p) == QLatin1Char('\\')))
                p += text.at(p) == QLatin1Char('\\') ? 2 : 1; // an escape: \n, \t
            const bool bracket = inLiteral(p) && text.at(p) == QLatin1Char('[');
            if (bracket)
                ++p;
            if (!inLiteral(p))
                return p;
            // A placeholder stands in place of the table, so its .arg text is resolved instead.
            // "DELETE FROM [%1]".arg(madeName(3)) is reported unnamed as madeName(3).
            if (text.at(p) == QLatin1Char('%') && p + 1 < text.size() && text.at(p + 1).isDigit()) {
                qsizetype end = p + 1;
                while (end < text.size() && text.at(end).isDigit())
                    ++end;
                const int number = text.mid(p + 1, end - p - 1).toInt();
                if (const QString argument = placeholderArgument(text, literal, p, number); !argument.isEmpty())
                    joinedIn(argument, p);
                else
                    unnamed(QStringLiteral("%%1 with no .arg in its statement").arg(number), p);
                return std::nullopt;
            }
            qsizetype end = p;
            // Without a bracket, the name ends at a blank, at any of ( ) , ; [ ] or a backslash,
            // or at a quote. With a bracket, it ends only at ']'.
            while (inLiteral(end)
                   && !(bracket ? text.at(end) == QLatin1Char(']')
                                : text.at(end).isSpace() || QStringLiteral("\"(),;[]\\").contains(text.at(end))))
                ++end;
            const QString table = text.mid(p, end - p);
            // An empty name, such as a keyword followed straight by '(', is reported unnamed.
            if (table.isEmpty())
                unnamed({}, p);
            else if (table.compare(QLatin1String("SET"), Qt::CaseInsensitive) != 0) // an upsert's DO UPDATE SET
                writes.append({table, p});
            return std::nullopt;
        };
        for (QRegularExpressionMatchIterator it = keyword.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A keyword outside every literal is C++, such as delete m_cache.
            if (!literal.at(m.capturedStart()))
                continue;
            // A keyword not in capitals is SQL only where it opens its literal:
            // prose in a literal ("the insert alone writes it") is not.
            const bool capitals = m.captured() == m.captured().toUpper();
            if (!capitals) {
                qsizetype before = m.capturedStart() - 1;
                // Walks back over blanks one character at a time and over an escape such as \n two
                // at a time, to the character before them.
                while (before >= 0 && literal.at(before)
                       && (text.at(before).isSpace() || (before > 0 && text.at(before - 1) == QLatin1Char('\\'))))
                    before -= text.at(before).isSpace() ? 1 : 2;
                // If the walk reached the start of the text or something other than a quote, the
                // keyword is inside prose in the literal and is skipped.
                if (before < 0 || text.at(before) != QLatin1Char('"'))
                    continue;
            }
            // No offset means the table was recorded or reported already.
            const std::optional<qsizetype> ends = tableAt(m.capturedEnd());
            if (!ends)
                continue;
            // The literal ends before the table: what follows names it. A
            // literal of a lower-case word alone ("update") is no statement.
            if (!capitals && *ends == m.capturedEnd())
                continue;
            // What follows the closing quote decides where the table is. The match is anchored, so
            // nothing may sit in between.
            const QRegularExpressionMatch on =
                goesOn.match(text, *ends, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            // Nothing the check follows comes next, so the table cannot be found. const QString
            // verb = QStringLiteral("UPDATE "); followed by a statement that is not "verb +=" is
            // reported at the keyword.
            if (!on.hasMatch()) {
                unfollowed(m);
                continue;
            }
            // For "DELETE FROM [" followed by gone += QStringLiteral("设置管理处] WHERE ..."), the
            // first literal ends after '[', and the next literal starts with 设置管理处, which is read
            // up to ']'.
            if (const QRegularExpressionMatch l = literalNext.match(text, on.capturedEnd(), QRegularExpression::NormalMatch,
                                                                    QRegularExpression::AnchorAtOffsetMatchOption);
                l.hasMatch()) {
                // If the second literal does not start with the table either, the check follows no
                // further.
                if (tableAt(l.capturedEnd()))
                    unfollowed(m);
            } else if (const QRegularExpressionMatch e = expressionNext.match(
                           text, on.capturedEnd(), QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
                       e.hasMatch())
                joinedIn(e.hasCaptured(1) ? e.captured(1) : e.captured(2), e.capturedStart());
            else
                unfollowed(m);
        }
        // Helper calls are found in the unjoined text; offsets are the same in both texts.
        for (QRegularExpressionMatchIterator it = helper.globalMatch(s.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            joinedIn(m.captured(1), m.capturedStart(1));
        }
        // A batch runs on a declaration, which is the file's own (none is
        // handed out): one the check cannot name is a parameter.
        for (QRegularExpressionMatchIterator it = batch.globalMatch(s.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The batch's declaration is named through the variable map like x.name(). One the
            // check cannot name adds no write and no report.
            if (const std::optional<QString> table =
                    tableNamed(m.captured(1) + QStringLiteral(".name()"), s, sources, variables))
                writes.append({*table, m.capturedStart(1)});
        }
        // Each write is checked once all three kinds are gathered, so this file's unnamed and
        // unfollowed reports come before its write reports.
        for (const Write& w : writes) {
            // A table no records declare is reported. A table declared under the same stem is the
            // records' own write and passes.
            const auto d = declared.constFind(w.table.toCaseFolded());
            if (d == declared.cend())
                out << problem(s, s.lineAt(w.at),
                               QStringLiteral("writes [%1], which no records declare").arg(w.table), kTablesRule);
            else if (d->in->stem() != s.stem())
                out << problem(s, s.lineAt(w.at),
                               QStringLiteral("writes [%1], declared by %2:%3").arg(w.table, d->in->path).arg(d->line),
                               kTablesRule);
        }
    }
    return out;
}


// ---------------------------------------------------------------------------
// Only the clock reads the real date and time.

// The readers of the real time, each with its reason.
const QHash<QString, QString> kClockReaders = {
    {QStringLiteral("shell/stamp_rules.cpp"), QStringLiteral("the clock itself, which a test fixes")},
    {QStringLiteral("db/sqlite_bridge.cpp"), QStringLiteral("GETDATE() on the embedded engine: the database's clock")},
};

// Every alternative sits in capture 1, so the message quotes the text matched, such as
// "::time(nullptr)". A bare time( counts only with nullptr, NULL or 0, and not after a word
// character, ':', '.' or '>', so s.time(), stamp.time() and Stamp::time(0) are no readings.
// steady_clock and QElapsedTimer are not listed.
QStringList onlyTheClockReadsTheTime(const QList<Source>& sources)
{
    static const QRegularExpression reading(QStringLiteral(
        "(\\bQDate::currentDate\\b|\\bQDateTime::current\\w+|\\bQTime::currentTime\\b|\\b(?:system|high_resolution|utc|tai|gps|file)_clock\\b|\\bclock_gettime\\b|\\bgettimeofday\\b|"
        "\\bstd::time\\s*\\(|(?<![\\w:.>])(?:::)?time\\s*\\(\\s*(?:nullptr|NULL|0)\\s*\\)|\\blocaltime\\b|\\bgmtime\\b)"));
    // Only the paths in kClockReaders are exempt.
    return linesMatching(sources, reading, QStringLiteral("reads the real time (%1)"),
                         QStringLiteral("dates and times come from the stamp clock, shell::stampClock()"),
                         [](const Source& s) { return kClockReaders.contains(s.path); });
}

// ---------------------------------------------------------------------------
// Records hand out plain structs; SQL text lives in the records and db/.

QStringList recordsReturnPlainStructs(const QList<Source>& sources)
{
    // Any of the driver's classes (rows, queries, models, errors), the kit's
    // views of a running statement, and each alias of them (using, typedef,
    // #define) declared anywhere, an alias of an alias too.
    QStringList driver = {QStringLiteral("QSql\\w+"), QStringLiteral("db::Rows?"), QStringLiteral("db::Statement")};
    // Three alternatives: "using name = target;", "typedef target name;" and "#define name
    // target", the last read to the end of its line.
    static const QRegularExpression alias(QStringLiteral(
        "\\busing\\s+(\\w+)\\s*=\\s*([^;]+);|\\btypedef\\s+([^;]+?)\\s*\\b(\\w+)\\s*;|#\\s*define\\s+(\\w+)\\b([^\\n]*)"));
    // Gathered from every C++ file, records or not, since a records header can use an alias
    // declared anywhere.
    QList<std::pair<QString, QString>> aliases; // name, what it stands for
    for (const Source& s : sources)
        if (!s.isForm())
            for (QRegularExpressionMatchIterator it = alias.globalMatch(s.text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (m.hasCaptured(1))
                    aliases.append({m.captured(1), m.captured(2)});
                else if (m.hasCaptured(4))
                    aliases.append({m.captured(4), m.captured(3)});
                else
                    aliases.append({m.captured(5), m.captured(6)});
            }
    QRegularExpression names;
    // Rebuilds the pattern from every name known so far, then adds each alias whose target names
    // one, repeating until a pass adds none. using Rows = QList<QSqlRecord> joins on the first
    // pass and using Pages = QList<Rows> on the next, since the pattern stays fixed within a pass.
    for (bool more = true; more;) {
        names.setPattern(QStringLiteral("\\b(%1)\\b").arg(driver.join(QLatin1Char('|'))));
        more = false;
        for (const auto& [name, target] : aliases)
            if (!driver.contains(name) && target.contains(names)) {
                driver << name;
                more = true;
            }
    }
    // Only records headers are read; a records source may use the driver's classes inside.
    return linesMatching(sources, names, QStringLiteral("a records header names %1"),
                         QStringLiteral("records return plain structs, never the driver's rows"),
                         [](const Source& s) { return !s.isRecords() || !s.path.endsWith(QLatin1String(".h")); });
}

// Reports each line outside the records, db/ and tools/ whose literals hold SQL, naming the line's
// first keyword.
QStringList sqlOnlyInRecords(const QList<Source>& sources)
{
    // The statements' keywords and the clauses' keywords, used by both patterns below.
    const QString keywords =
        QStringLiteral("SELECT|INSERT|UPDATE|DELETE|MERGE|TRUNCATE|WITH|EXEC|EXECUTE|CREATE|DROP|ALTER|PRAGMA");
    const QString clauses = QStringLiteral("FROM|WHERE|JOIN|ORDER\\s+BY|GROUP\\s+BY|HAVING|UNION|VALUES|SET|AND|OR");
    // A statement's or a clause's keyword that opens a literal, in any case,
    // after blanks, escapes or a parenthesis ("(SELECT", "\n select", " where").
    static const QRegularExpression opening(QStringLiteral("\"(?:\\s|\\\\[ntrfv]|\\()*(%1|%2)\\b").arg(keywords, clauses),
                                            QRegularExpression::CaseInsensitiveOption);
    // A statement's or a clause's keyword in capitals anywhere in a literal
    // (" WHERE [ID] = ?", "[ID] = ? AND ...").
    static const QRegularExpression capitals(
        QStringLiteral("\\b(%1|%2|INTO|NOT|NULL|IS|IN|LIKE|BETWEEN|EXISTS|DISTINCT)\\b").arg(keywords, clauses));
    const QString rule = QStringLiteral("all SQL is in the *_records files and db/");
    QStringList out;
    for (const Source& s : sources) {
        // Forms, records, db/ and tools/ may hold SQL and are not read.
        if (s.isForm() || s.isRecords() || s.top() == QLatin1String("db") || s.top() == QLatin1String("tools"))
            continue;
        const QList<bool> literal = insideLiterals(s.text);
        QMap<int, std::pair<qsizetype, QString>> found; // line -> the first keyword on it, where it is
        // Keeps the earliest keyword of a line, whichever pattern found it. In "[ID] = ?" + " and
        // [x] = ? AND ...", the opening " and" comes before AND and is the one named.
        const auto note = [&](qsizetype at, const QString& word) {
            const int line = s.lineAt(at);
            if (!found.contains(line) || at < found.value(line).first)
                found.insert(line, {at, word});
        };
        for (QRegularExpressionMatchIterator it = opening.globalMatch(s.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The quote must open a literal. A quote is never flagged, but the keyword after it
            // must be, which a closing quote followed by code does not give.
            if (!literal.at(m.capturedStart()) && literal.at(m.capturedStart(1)))
                note(m.capturedStart(1), m.captured(1));
        }
        for (QRegularExpressionMatchIterator it = capitals.globalMatch(s.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Capitals count anywhere inside a literal, but only in capitals. "Group" and
            // "edit-delete" do not match, and "selected" fails the word boundary.
            if (literal.at(m.capturedStart()))
                note(m.capturedStart(), m.captured(1));
        }
        // QMap iterates by line, so problems come out in line order.
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            out << problem(s, it.key(), QStringLiteral("SQL text (%1) outside the records").arg(it->second), rule);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Boxes and windows.

QStringList boxesHeldByTheirColumn(const QList<Source>& sources)
{
    // The setter, called or taken (&QLineEdit::setMaxLength); the property
    // by name (setProperty("maxLength", ...)); a form's.
    static const QRegularExpression cut(QStringLiteral("(\\bsetMaxLength\\b|\"maxLength\")"));
    // In a form, the property element is matched; the form's XML comments were blanked on reading.
    static const QRegularExpression property(QStringLiteral("<property\\s+name=\"(maxLength)\""));
    const QString rule = QStringLiteral("a box is held to its column by shell::holdToColumn");
    // No file is exempt from this rule.
    const auto none = [](const Source&) { return false; };
    // C++ files are read for the setter or for the quoted name, and forms for the property.
    // "maxLength" is captured with its quotes, so a variable named maxLength passes.
    return linesMatching(sources, cut, QStringLiteral("%1 counts UTF-16 units"), rule, none)
           + linesMatching(sources, property, QStringLiteral("%1 counts UTF-16 units"), rule, none, Read::Forms);
}

// Only platform/ui.h and platform/ui.cpp, matched by stem, may name QMessageBox.
QStringList messagesThroughTheUi(const QList<Source>& sources)
{
    static const QRegularExpression box(QStringLiteral("\\b(QMessageBox)\\b"));
    return linesMatching(sources, box, QStringLiteral("%1 used directly"),
                         QStringLiteral("messages go through platform::ui()"),
                         [](const Source& s) { return s.stem() == QLatin1String("platform/ui"); });
}

// Any mention of these names outside app/ and shell/window_host.cpp is a problem, whether a
// QEventLoop is declared or taken by address.
QStringList noEventLoopTurned(const QList<Source>& sources)
{
    static const QRegularExpression turn(QStringLiteral("\\b(processEvents|sendPostedEvents|QEventLoop)\\b"));
    return linesMatching(sources, turn, QStringLiteral("%1 turns the event loop"),
                         QStringLiteral("a panel shown while an act works is painted by its own repaint()"),
                         [](const Source& s) {
                             // app/ turns it before a window is shown; a window
                             // shown modally waits in a loop of its own, as a
                             // dialog's exec() does.
                             return s.top() == QLatin1String("app")
                                    || s.path == QLatin1String("shell/window_host.cpp");
                         });
}

using Rule = QStringList (*)(const QList<Source>&);

// The rules by name. Both data functions select a rule by these names, and ruleNamed looks them
// up.
const QList<std::pair<QString, Rule>> kRules = {
    {QStringLiteral("tables"), &tablesWrittenByTheirRecords},
    {QStringLiteral("clock"), &onlyTheClockReadsTheTime},
    {QStringLiteral("records"), &recordsReturnPlainStructs},
    {QStringLiteral("sql"), &sqlOnlyInRecords},
    {QStringLiteral("maxLength"), &boxesHeldByTheirColumn},
    {QStringLiteral("messages"), &messagesThroughTheUi},
    {QStringLiteral("eventLoop"), &noEventLoopTurned},
};

// A linear search that returns nullptr when no rule has the name.
Rule ruleNamed(const QString& name)
{
    for (const auto& [n, rule] : kRules)
        if (n == name)
            return rule;
    return nullptr;
}

} // namespace

using Files = QList<std::pair<QString, QString>>;

// Two data-driven tests. Every rule run over the program's sources must report nothing, and run
// over planted files must report exactly the expected list, in order.
class TestSourceRules : public QObject {
    Q_OBJECT

private slots:
    // One row per entry of kRules, so a rule added there is run over the sources with no other
    // change.
    void sourcesKeepTheRules_data()
    {
        QTest::addColumn<QString>("rule");
        for (const auto& [name, rule] : kRules)
            QTest::newRow(qPrintable(name)) << name;
    }

    // The program's sources break no rule.
    void sourcesKeepTheRules()
    {
        QFETCH(QString, rule);
        // The folder the TESSALY_SOURCE_DIR macro names, as a string.
        const QList<Source> sources = readSources(QStringLiteral(TESSALY_SOURCE_DIR));
        // A wrong folder would give few or no files, on which every rule would find nothing and
        // pass.
        QVERIFY(sources.size() > 100);
        const QStringList problems = ruleNamed(rule)(sources);
        // Every problem is shown, one per line, in the failure message.
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
    }

    // Each row plants files, given as relative path and text, and lists every problem expected, in
    // the order the rule gives them.
    void breachIsNamed_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("expected");

        // The tail every problem of the tables rule ends with.
        const QString tables = QStringLiteral(": a table is written only by the records that declare it (docs/architecture.md)");
        // A write of the offices' table by another file, named where it is.
        const auto writesOffices = [&](const QString& at) {
            // The problem for a write of 设置管理处 by a file other than the offices records, whose
            // declaration kOffices sits on the sixth line of the planted file below.
            return at + QStringLiteral(": writes [设置管理处], declared by offices/office_records.cpp:6") + tables;
        };
        // The offices records: OfficeRecords::table() returns the table's literal, kOffices is
        // declared through it, and setPrefix writes the table, which is the records' own write and
        // no problem.
        const std::pair<QString, QString> offices{
            QStringLiteral("offices/office_records.cpp"),
            QStringLiteral("QString OfficeRecords::table()\n{\n    return QStringLiteral(\"设置管理处\");\n}\n"
                           "namespace {\nconst db::Table<Office> kOffices{OfficeRecords::table(),\n"
                           "    {db::key(QStringLiteral(\"GYD_DH\"), &Office::code)}};\n}\n"
                           "void OfficeRecords::setPrefix()\n{\n"
                           "    db::execute(QStringLiteral(\"UPDATE [设置管理处] SET [编号字] = ?\"), {});\n}\n")};
        // The UPDATE in the comment is blanked on reading. The statement whose literal goes on to
        // the next line is one write, reported on the fourth planted line, where its keyword and
        // table stand.
        QTest::newRow("tables: SQL text of another records")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("invoicing/export_numbering_records.cpp"),
                      QStringLiteral("void write()\n{\n    // UPDATE [设置管理处] in a comment is no write\n"
                                     "    db::execute(QStringLiteral(\"UPDATE [设置管理处] SET [起始编号] = ? \"\n"
                                     "                               \"WHERE [GYD_DH] = ?\"), {});\n}\n")}}
            << QStringList{writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:4"))};
        // db::insert names the table through the offices records' out-of-class table().
        // db::deleteAsRead names a literal table that no file declares.
        QTest::newRow("tables: a helper naming another records' table")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("budget/system_copy_records.cpp"),
                      QStringLiteral("void copy()\n{\n    db::insert(offices::OfficeRecords::table(), {}, {});\n"
                                     "    db::deleteAsRead(QStringLiteral(\"预算体系索引\"), {}, {}, {});\n}\n")}}
            << QStringList{
                   writesOffices(QStringLiteral("budget/system_copy_records.cpp:3")),
                   QStringLiteral("budget/system_copy_records.cpp:4: writes [预算体系索引], which no records declare")
                       + tables};
        // A header declaring table() and a window calling setPrefix write nothing, so nothing is
        // expected.
        QTest::newRow("tables: the declaring records write, their header names it")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("offices/office_records.h"),
                      QStringLiteral("class OfficeRecords {\n    static QString table();\n};\n")},
                     {QStringLiteral("offices/office_window.cpp"),
                      QStringLiteral("void save() { OfficeRecords::setPrefix(); }\n")}}
            << QStringList{};
        // Three writes are found: a lower-case statement opening its literal, INSERT with no INTO,
        // and UPDATE with its table in the next literal. The third is reported on the table's
        // line, the sixth. The delete outside literals and the lower-case prose are not writes.
        QTest::newRow("tables: lower case, INSERT alone, the table in a second literal")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("invoicing/export_numbering_records.cpp"),
                      QStringLiteral("void write()\n{\n"
                                     "    db::execute(QStringLiteral(\"update [设置管理处] set [起始编号] = ?\"), {});\n"
                                     "    db::execute(QStringLiteral(\"INSERT 设置管理处 ([GYD_DH]) VALUES (?)\"), {});\n"
                                     "    db::execute(QStringLiteral(\"UPDATE \"\n"
                                     "                               \"[设置管理处] SET [编号字] = ?\"), {});\n"
                                     "    delete m_cache; const QString s = \"a\"; delete m_other;\n"
                                     "    why(QStringLiteral(\"the insert alone writes it, so no update overwrites it\"));\n}\n")}}
            << QStringList{
                   writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:3")),
                   writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:4")),
                   writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:6"))};
        // A table added on with + is named through the accessor. DELETE FROM [%1] filled by
        // madeName(3) cannot be named. The step path kit's placeholder, filled by
        // db::ident(m_shape.table), is unnamed too but spared. The unnamed report comes first
        // because writes are checked after a file's keywords.
        QTest::newRow("tables: a table joined in")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("budget/system_copy_records.cpp"),
                      QStringLiteral("void copy()\n{\n"
                                     "    db::execute(QStringLiteral(\"UPDATE \") + offices::OfficeRecords::table() + "
                                     "QStringLiteral(\" SET [编号字] = ?\"), {});\n"
                                     "    db::execute(QStringLiteral(\"DELETE FROM [%1] WHERE [ID] = ?\").arg(madeName(3)), {});\n"
                                     "}\n")},
                     {QStringLiteral("routes/route_step_records.cpp"),
                      QStringLiteral("void StepPathBase::lower()\n{\n"
                                     "    db::execute(QStringLiteral(\"UPDATE %1 SET %2 = %2 - 1\")"
                                     ".arg(db::ident(m_shape.table), db::ident(m_shape.number)), {});\n}\n")}}
            << QStringList{
                   QStringLiteral("budget/system_copy_records.cpp:4: writes a table the check cannot name "
                                  "(madeName(3))")
                       + tables,
                   writesOffices(QStringLiteral("budget/system_copy_records.cpp:3"))};
        // A declaration through a call with an argument cannot be named.
        QTest::newRow("tables: a declaration the check cannot name")
            << QStringLiteral("tables")
            << Files{{QStringLiteral("charges/charge_item_records.cpp"),
                      QStringLiteral("const db::Table<ChargeItem> kItems{madeName(3), {}};\n")}}
            << QStringList{QStringLiteral("charges/charge_item_records.cpp:1: declares a table the check cannot name "
                                          "(madeName(3))")
                           + tables};

        // sql += and gone += carry the table on to the next statement, on the fourth and sixth
        // planted lines. %2 and %3 take their .arg texts by rank, on the seventh and eighth. verb
        // + ... is not followed and is reported at verb's UPDATE, on the ninth. later's %1 has no
        // .arg in its own statement, on the eleventh.
        QTest::newRow("tables: SQL built up with +=, a table at %2 or later, the keyword and its table apart")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("invoicing/export_numbering_records.cpp"),
                      QStringLiteral("void write()\n{\n"
                                     "    QString sql = QStringLiteral(\"UPDATE \");\n"
                                     "    sql += OfficeRecords::table();\n"
                                     "    QString gone = QStringLiteral(\"DELETE FROM [\");\n"
                                     "    gone += QStringLiteral(\"设置管理处] WHERE [GYD_DH] = ?\");\n"
                                     "    db::execute(QStringLiteral(\"UPDATE %2 SET %1 = ?\")"
                                     ".arg(QStringLiteral(\"[编号字], [起始编号]\"), OfficeRecords::table()), {});\n"
                                     "    db::execute(QStringLiteral(\"DELETE FROM %3 WHERE %1 = %2\")"
                                     ".arg(QStringLiteral(\"a\"))"
                                     ".arg(QStringLiteral(\"b\")).arg(QStringLiteral(\"设置管理处\")), {});\n"
                                     "    const QString verb = QStringLiteral(\"UPDATE \");\n"
                                     "    db::execute(verb + QStringLiteral(\"[设置管理处] SET [编号字] = ?\"),"
                                     " {});\n"
                                     "    QString later = QStringLiteral(\"INSERT INTO %1 VALUES (?)\");\n"
                                     "    db::execute(later.arg(OfficeRecords::table()), {});\n}\n")}}
            << QStringList{
                   QStringLiteral("invoicing/export_numbering_records.cpp:9: writes a table the check cannot find "
                                  "after UPDATE")
                       + tables,
                   QStringLiteral("invoicing/export_numbering_records.cpp:11: writes a table the check cannot name "
                                  "(%1 with no .arg in its statement)")
                       + tables,
                   writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:4")),
                   writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:6")),
                   writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:7")),
                   writesOffices(QStringLiteral("invoicing/export_numbering_records.cpp:8"))};
        // The offices records also define an accessor returning kOffices.name() and a function
        // handing out kOffices. The function's definition in the source has a body and is not
        // reported; its declaration in the header is.
        const std::pair<QString, QString> officesHandedOut{
            QStringLiteral("offices/office_records.cpp"),
            offices.second
                + QStringLiteral("QString OfficeRecords::tableName()\n{\n    return kOffices.name();\n}\n"
                                 "const db::Table<Office>& OfficeRecords::declaration()\n{\n    return kOffices;\n}\n")};
        // Expected in pass order. First comes a second declaration of 设置管理处 by the suppliers
        // records, then each file that reaches a declaration: an extern, a declared function, the
        // header. Then come the writes: madeName(3) unnamed, and tableName() resolved through
        // kOffices.name() to 设置管理处. The insert through declaration() is caught only by the header
        // report, and the parameter own is no problem.
        QTest::newRow("tables: another records' table through an accessor, a declaration handed out or made again")
            << QStringLiteral("tables")
            << Files{officesHandedOut,
                     {QStringLiteral("offices/office_records.h"),
                      QStringLiteral("class OfficeRecords {\npublic:\n    static QString tableName();\n"
                                     "    static const db::Table<Office>& declaration();\n};\n")},
                     {QStringLiteral("budget/system_copy_records.cpp"),
                      QStringLiteral("extern const db::Table<Office> kOffices;\n"
                                     "const db::Table<Office>& officesDeclared();\n"
                                     "void copy(const db::Table<Office>& own)\n{\n"
                                     "    db::updateAsRead(offices::OfficeRecords::tableName(), {}, {}, {}, {}, {});\n"
                                     "    db::deleteAsRead(madeName(3), {}, {}, {});\n"
                                     "    offices::OfficeRecords::declaration().insert(Office{});\n}\n")},
                     {QStringLiteral("suppliers/supplier_records.cpp"),
                      QStringLiteral("const db::Table<Office> kMine{QStringLiteral(\"设置管理处\"), {}};\n")}}
            << QStringList{
                   QStringLiteral("suppliers/supplier_records.cpp:1: declares [设置管理处], declared by "
                                  "offices/office_records.cpp:6")
                       + tables,
                   QStringLiteral("budget/system_copy_records.cpp:1: hands out a table's declaration (kOffices), "
                                  "through which another file could write it")
                       + tables,
                   QStringLiteral("budget/system_copy_records.cpp:2: hands out a table's declaration (officesDeclared), "
                                  "through which another file could write it")
                       + tables,
                   QStringLiteral("offices/office_records.h:4: hands out a table's declaration (declaration), "
                                  "through which another file could write it")
                       + tables,
                   QStringLiteral("budget/system_copy_records.cpp:6: writes a table the check cannot name (madeName(3))")
                       + tables,
                   writesOffices(QStringLiteral("budget/system_copy_records.cpp:5"))};

        // The tail every problem of the clock rule ends with.
        const QString clock =
            QStringLiteral(": dates and times come from the stamp clock, shell::stampClock() (docs/architecture.md)");
        // The commented reading is blanked, stampClock() and QElapsedTimer are allowed, and the
        // clock's own file is exempt.
        QTest::newRow("clock")
            << QStringLiteral("clock")
            << Files{{QStringLiteral("suppliers/supplier_list_panel.cpp"),
                      QStringLiteral("// QDate::currentDate() in a comment is no reading\n"
                                     "const QString today = QDate::currentDate().toString();\n"
                                     "const auto at = std::chrono::system_clock::now();\n"
                                     "const QDateTime when = shell::stampClock();\n"
                                     "QElapsedTimer timer; timer.start(); const qint64 spent = timer.elapsed();\n")},
                     {QStringLiteral("shell/stamp_rules.cpp"),
                      QStringLiteral("QDateTime stampClock() { return QDateTime::currentDateTime(); }\n")}}
            << QStringList{QStringLiteral("suppliers/supplier_list_panel.cpp:2: reads the real time "
                                          "(QDate::currentDate)")
                               + clock,
                           QStringLiteral("suppliers/supplier_list_panel.cpp:3: reads the real time (system_clock)")
                               + clock};
        // app/ has no exemption from this rule, and member calls named time() are no readings.
        QTest::newRow("clock: UTC and the C library")
            << QStringLiteral("clock")
            << Files{{QStringLiteral("app/main_window.cpp"),
                      QStringLiteral("auto a = QDateTime::currentDateTimeUtc();\nauto b = time(nullptr);\n"
                                     "auto c = s.time(); auto d = stamp.time();\n")}}
            << QStringList{QStringLiteral("app/main_window.cpp:1: reads the real time (QDateTime::currentDateTimeUtc)")
                               + clock,
                           QStringLiteral("app/main_window.cpp:2: reads the real time (time(nullptr))") + clock};

        // shell/window_host.cpp is exempt only from the event-loop rule here. steady_clock and
        // Stamp::time(0) are no readings.
        QTest::newRow("clock: other clocks of the C and C++ libraries")
            << QStringLiteral("clock")
            << Files{{QStringLiteral("shell/window_host.cpp"),
                      QStringLiteral("auto a = std::chrono::high_resolution_clock::now();\n"
                                     "timespec t; clock_gettime(CLOCK_REALTIME, &t);\n"
                                     "const auto b = ::time(nullptr);\n"
                                     "timeval v; gettimeofday(&v, nullptr);\n"
                                     "const auto spent = std::chrono::steady_clock::now(); auto c = Stamp::time(0);\n")}}
            << QStringList{
                   QStringLiteral("shell/window_host.cpp:1: reads the real time (high_resolution_clock)") + clock,
                   QStringLiteral("shell/window_host.cpp:2: reads the real time (clock_gettime)") + clock,
                   QStringLiteral("shell/window_host.cpp:3: reads the real time (::time(nullptr))") + clock,
                   QStringLiteral("shell/window_host.cpp:4: reads the real time (gettimeofday)") + clock};
        // tai_clock and gps_clock on one line give one problem, naming the first.
        QTest::newRow("clock: the calendar clocks of C++20")
            << QStringLiteral("clock")
            << Files{{QStringLiteral("shell/window_host.cpp"),
                      QStringLiteral("auto a = std::chrono::utc_clock::now();\nauto b = std::chrono::file_clock::now();\n"
                                     "auto c = std::chrono::tai_clock::now(); auto d = std::chrono::gps_clock::now();\n")}}
            << QStringList{QStringLiteral("shell/window_host.cpp:1: reads the real time (utc_clock)") + clock,
                           QStringLiteral("shell/window_host.cpp:2: reads the real time (file_clock)") + clock,
                           QStringLiteral("shell/window_host.cpp:3: reads the real time (tai_clock)") + clock};

        // A records header naming the driver's row class, in an include and in a declaration. The
        // records source using QSqlQuery is not a header and passes.
        QTest::newRow("records")
            << QStringLiteral("records")
            << Files{{QStringLiteral("budget/budget_lookup_records.h"),
                      QStringLiteral("#include <QSqlRecord>\nstatic QList<QSqlRecord> previousOrNext();\n")},
                     {QStringLiteral("budget/budget_lookup_records.cpp"),
                      QStringLiteral("QSqlQuery q = db::query(sql);\n")}}
            << QStringList{
                   QStringLiteral("budget/budget_lookup_records.h:1: a records header names QSqlRecord: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)"),
                   QStringLiteral("budget/budget_lookup_records.h:2: a records header names QSqlRecord: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)")};
        // Any QSql class counts, a model or an error alike.
        QTest::newRow("records: a model or an error of the driver")
            << QStringLiteral("records")
            << Files{{QStringLiteral("budget/budget_lookup_records.h"),
                      QStringLiteral("#include <QSqlQueryModel>\nstatic QSqlError lastError();\n")},
                     {QStringLiteral("budget/budget_lookup_records.cpp"),
                      QStringLiteral("const QSqlError e = q.lastError();\n")}}
            << QStringList{
                   QStringLiteral("budget/budget_lookup_records.h:1: a records header names QSqlQueryModel: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)"),
                   QStringLiteral("budget/budget_lookup_records.h:2: a records header names QSqlError: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)")};
        // The aliases sit in a header that is not a records file and are still followed. Rows,
        // Cursor and DRIVER_ROW stand for driver classes, Pages stands for a list of Rows, and
        // db::Rows is the kit's own. The plain struct passes.
        QTest::newRow("records: the driver's rows under an alias, the kit's running rows")
            << QStringLiteral("records")
            << Files{{QStringLiteral("platform/driver_rows.h"),
                      QStringLiteral("using Rows = QList<QSqlRecord>;\ntypedef QSqlQuery Cursor;\n"
                                     "#define DRIVER_ROW QSqlRecord\nusing Pages = QList<Rows>;\n")},
                     {QStringLiteral("budget/budget_lookup_records.h"),
                      QStringLiteral("#include \"platform/driver_rows.h\"\nstatic Rows previousOrNext();\n"
                                     "static Cursor open();\nstatic DRIVER_ROW first();\nstatic Pages pages();\n"
                                     "static db::Rows running();\nstruct BudgetRow { QString code; };\n")}}
            << QStringList{
                   QStringLiteral("budget/budget_lookup_records.h:2: a records header names Rows: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)"),
                   QStringLiteral("budget/budget_lookup_records.h:3: a records header names Cursor: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)"),
                   QStringLiteral("budget/budget_lookup_records.h:4: a records header names DRIVER_ROW: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)"),
                   QStringLiteral("budget/budget_lookup_records.h:5: a records header names Pages: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)"),
                   QStringLiteral("budget/budget_lookup_records.h:6: a records header names db::Rows: records "
                                  "return plain structs, never the driver's rows (docs/architecture.md)")};
        // The same statement in a records file passes.
        QTest::newRow("sql")
            << QStringLiteral("sql")
            << Files{{QStringLiteral("budget/budget_data.cpp"),
                      QStringLiteral("db::query(QStringLiteral(\"SELECT * FROM [公式表]\"));\n")},
                     {QStringLiteral("budget/budget_item_records.cpp"),
                      QStringLiteral("db::query(QStringLiteral(\"SELECT * FROM [公式表]\"));\n")}}
            << QStringList{QStringLiteral("budget/budget_data.cpp:1: SQL text (SELECT) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)")};
        // A lower-case statement opening its literal and INSERT after blanks are SQL; "selected"
        // is not.
        QTest::newRow("sql: lower case, INSERT alone")
            << QStringLiteral("sql")
            << Files{{QStringLiteral("budget/budget_data.cpp"),
                      QStringLiteral("db::query(QStringLiteral(\"select * from [公式表]\"));\n"
                                     "db::execute(QStringLiteral(\"  INSERT [公式表] VALUES (?)\"), {});\n"
                                     "const QString tag = QStringLiteral(\"selected\");\n")}}
            << QStringList{QStringLiteral("budget/budget_data.cpp:1: SQL text (select) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)"),
                           QStringLiteral("budget/budget_data.cpp:2: SQL text (INSERT) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)")};
        // Each line reports its earliest keyword: WHERE after a blank, the second line's and
        // before its AND, SELECT after '(', select after an escape, then WITH, EXEC and truncate.
        // The last line holds no SQL.
        QTest::newRow("sql: a clause, a parenthesis, an escape, WITH, EXEC, TRUNCATE")
            << QStringLiteral("sql")
            << Files{{QStringLiteral("budget/budget_data.cpp"),
                      QStringLiteral("const QString where = QStringLiteral(\" WHERE [年度] = ?\");\n"
                                     "const QString live = QStringLiteral(\"[ID] = ?\")"
                                     " + QStringLiteral(\" and [x] = ? AND [删除日期] IS NULL\");\n"
                                     "db::query(QStringLiteral(\"(SELECT [ID] FROM [公式表])\"));\n"
                                     "db::query(QStringLiteral(\"\\n select * from [公式表]\"));\n"
                                     "db::query(QStringLiteral(\"WITH t AS (SELECT 1) SELECT * FROM t\"));\n"
                                     "db::execute(QStringLiteral(\"EXEC sp_who\"), {});\n"
                                     "db::execute(QStringLiteral(\"truncate table [公式表]\"), {});\n"
                                     "const QString kind = QStringLiteral(\"Group\") + QStringLiteral(\"edit-delete\");\n")}}
            << QStringList{QStringLiteral("budget/budget_data.cpp:1: SQL text (WHERE) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)"),
                           QStringLiteral("budget/budget_data.cpp:2: SQL text (and) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)"),
                           QStringLiteral("budget/budget_data.cpp:3: SQL text (SELECT) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)"),
                           QStringLiteral("budget/budget_data.cpp:4: SQL text (select) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)"),
                           QStringLiteral("budget/budget_data.cpp:5: SQL text (WITH) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)"),
                           QStringLiteral("budget/budget_data.cpp:6: SQL text (EXEC) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)"),
                           QStringLiteral("budget/budget_data.cpp:7: SQL text (truncate) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)")};
        // The setter, called on a box.
        QTest::newRow("maxLength")
            << QStringLiteral("maxLength")
            << Files{{QStringLiteral("charges/charge_item_window.cpp"), QStringLiteral("Text1->setMaxLength(10);\n")}}
            << QStringList{QStringLiteral("charges/charge_item_window.cpp:1: setMaxLength counts UTF-16 units: a box "
                                          "is held to its column by shell::holdToColumn (docs/architecture.md)")};
        // Only the form's live property counts; the XML comment and the C++ comment are both
        // blanked on reading.
        QTest::newRow("maxLength: a form's property")
            << QStringLiteral("maxLength")
            << Files{{QStringLiteral("charges/charge_item_window.ui"),
                      QStringLiteral("<widget class=\"QLineEdit\" name=\"Text1\">\n"
                                     " <property name=\"maxLength\">\n  <number>10</number>\n </property>\n"
                                     "</widget>\n<!-- <property name=\"maxLength\"> in a comment -->\n")},
                     {QStringLiteral("charges/charge_item_window.cpp"),
                      QStringLiteral("// <property name=\"maxLength\"> is the form's\n")}}
            << QStringList{QStringLiteral("charges/charge_item_window.ui:2: maxLength counts UTF-16 units: a box "
                                          "is held to its column by shell::holdToColumn (docs/architecture.md)")};
        // Three forms count: the name in setProperty, the setter taken by address, and the quoted
        // name in a constant. A variable named maxLength passes.
        QTest::newRow("maxLength: by name, the setter taken")
            << QStringLiteral("maxLength")
            << Files{{QStringLiteral("charges/charge_item_window.cpp"),
                      QStringLiteral("Text1->setProperty(\"maxLength\", 10);\n"
                                     "connect(this, &ChargeItemWindow::limited, Text1, &QLineEdit::setMaxLength);\n"
                                     "constexpr char kLimit[] = \"maxLength\";\nconst int maxLength = 10;\n")}}
            << QStringList{QStringLiteral("charges/charge_item_window.cpp:1: \"maxLength\" counts UTF-16 units: a box "
                                          "is held to its column by shell::holdToColumn (docs/architecture.md)"),
                           QStringLiteral("charges/charge_item_window.cpp:2: setMaxLength counts UTF-16 units: a box "
                                          "is held to its column by shell::holdToColumn (docs/architecture.md)"),
                           QStringLiteral("charges/charge_item_window.cpp:3: \"maxLength\" counts UTF-16 units: a box "
                                          "is held to its column by shell::holdToColumn (docs/architecture.md)")};
        // QMessageBox passes in platform/ui.cpp and nowhere else.
        QTest::newRow("messages")
            << QStringLiteral("messages")
            << Files{{QStringLiteral("offices/office_window.cpp"),
                      QStringLiteral("QMessageBox::warning(this, {}, {});\n")},
                     {QStringLiteral("platform/ui.cpp"), QStringLiteral("QMessageBox box;\n")}}
            << QStringList{QStringLiteral("offices/office_window.cpp:1: QMessageBox used directly: messages go "
                                          "through platform::ui() (docs/architecture.md)")};
        // processEvents after showing a panel turns the loop.
        QTest::newRow("eventLoop")
            << QStringLiteral("eventLoop")
            << Files{{QStringLiteral("documents/urgency_window.cpp"),
                      QStringLiteral("loading->show();\nQCoreApplication::processEvents();\n")}}
            << QStringList{QStringLiteral("documents/urgency_window.cpp:2: processEvents turns the event loop: a "
                                          "panel shown while an act works is painted by its own repaint() "
                                          "(docs/architecture.md)")};
        // sendPostedEvents, a local QEventLoop and &QEventLoop::quit on the next line each count.
        // shell/window_host.cpp may run its own loop.
        QTest::newRow("eventLoop: posted events, a loop of its own")
            << QStringLiteral("eventLoop")
            << Files{{QStringLiteral("documents/urgency_window.cpp"),
                      QStringLiteral("loading->show();\nQCoreApplication::sendPostedEvents();\n"
                                     "QEventLoop loop;\nQTimer::singleShot(0, &loop, &QEventLoop::quit);\n")},
                     {QStringLiteral("shell/window_host.cpp"), QStringLiteral("QEventLoop loop;\nloop.exec();\n")}}
            << QStringList{QStringLiteral("documents/urgency_window.cpp:2: sendPostedEvents turns the event loop: a "
                                          "panel shown while an act works is painted by its own repaint() "
                                          "(docs/architecture.md)"),
                           QStringLiteral("documents/urgency_window.cpp:3: QEventLoop turns the event loop: a "
                                          "panel shown while an act works is painted by its own repaint() "
                                          "(docs/architecture.md)"),
                           QStringLiteral("documents/urgency_window.cpp:4: QEventLoop turns the event loop: a "
                                          "panel shown while an act works is painted by its own repaint() "
                                          "(docs/architecture.md)")};
    }

    // Each rule names a breach planted for it, and nothing that keeps it.
    void breachIsNamed()
    {
        QFETCH(QString, rule);
        QFETCH(Files, files);
        QFETCH(QStringList, expected);
        // A fresh folder per row; QTemporaryDir removes it when root goes out of scope.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const auto& [path, text] : files) {
            // Creates the file's folders first, so a path such as "offices/office_records.cpp" can
            // be written.
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(path).path()));
            QFile file(root.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Written as UTF-8, which readSources decodes, so the planted table names read back
            // unchanged.
            file.write(text.toUtf8());
        }
        // Compared whole, so a missing, extra or reordered problem fails the row.
        QCOMPARE(ruleNamed(rule)(readSources(root.path())), expected);
    }
};

// Runs every private slot of TestSourceRules, each _data function feeding the test of the same
// name.
QTEST_MAIN(TestSourceRules)
#include "tst_source_rules.moc"
