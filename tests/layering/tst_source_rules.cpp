// The rules of docs/architecture.md that a reading of the sources decides,
// kept by reading them: each rule is run over src/, where it must find
// nothing, and over a breach planted in a folder of its own, which it must
// name by file, line and rule. A rule that could no longer see its breach
// would pass on anything.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

struct Source {
    QString path; // relative to the folder read, with "/"
    QString text; // comments blanked, lines kept
    QStringList lines;

    int lineAt(qsizetype offset) const { return int(text.left(offset).count(QLatin1Char('\n'))) + 1; }
    QString stem() const { return path.left(path.lastIndexOf(QLatin1Char('.'))); }
    QString top() const { return path.section(QLatin1Char('/'), 0, 0); }
    bool isRecords() const { return stem().endsWith(QLatin1String("_records")); }
    // A Designer form (XML), read only by the rules that say so.
    bool isForm() const { return path.endsWith(QLatin1String(".ui")); }
};

// The text with each comment blanked (its line breaks kept), so a rule never
// reads a comment, and strings left as they are.
QString withoutComments(const QString& text)
{
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !(out.at(i - 1).isLetterOrNumber() || out.at(i - 1) == QLatin1Char('_')))) {
                // A raw string: on to the end its delimiter marks.
                const qsizetype open = out.indexOf(QLatin1Char('('), i + 2);
                const QString end = QLatin1Char(')') + out.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype close = out.indexOf(end, open);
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
        case String:
        case Char:
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char(state == String ? '"' : '\''))
                state = Code;
            break;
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
        if ((state == Line || state == Block) && out.at(i) != QLatin1Char('\n'))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

// A form's text with each XML comment blanked, its line breaks kept.
QString withoutXmlComments(const QString& text)
{
    QString out = text;
    for (qsizetype open = out.indexOf(QLatin1String("<!--")); open >= 0;
         open = out.indexOf(QLatin1String("<!--"), open)) {
        const qsizetype close = out.indexOf(QLatin1String("-->"), open);
        const qsizetype end = close < 0 ? out.size() : close + 3;
        for (qsizetype i = open; i < end; ++i)
            if (out.at(i) != QLatin1Char('\n'))
                out[i] = QLatin1Char(' ');
    }
    return out;
}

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
        s.path = QDir(root).relativeFilePath(file.fileName());
        const QString text = QString::fromUtf8(file.readAll());
        s.text = s.isForm() ? withoutXmlComments(text) : withoutComments(text);
        s.lines = s.text.split(QLatin1Char('\n'));
        out.append(s);
    }
    std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return out;
}

QString problem(const Source& s, int line, const QString& what, const QString& rule)
{
    return QStringLiteral("%1:%2: %3: %4 (docs/architecture.md)").arg(s.path).arg(line).arg(what, rule);
}

// Each line matching pattern, outside the files exempt says, is a problem;
// the sources read are the C++ files, or the forms.
enum class Read { Code, Forms };
QStringList linesMatching(const QList<Source>& sources, const QRegularExpression& pattern, const QString& what,
                          const QString& rule, const std::function<bool(const Source&)>& exempt,
                          Read read = Read::Code)
{
    QStringList out;
    for (const Source& s : sources) {
        if (s.isForm() != (read == Read::Forms) || exempt(s))
            continue;
        for (int i = 0; i < s.lines.size(); ++i) {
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

struct Declared {
    QString table;
    const Source* in;
    int line;
};

// The table an expression names: a literal, a declared table's name(), or a
// constant or function that returns a literal, looked up in the file and
// its header or source, then, when qualified, in every file.
std::optional<QString> tableNamed(QString expr, const Source& in, const QList<Source>& sources,
                                  const QHash<QString, QString>& variables)
{
    expr = expr.trimmed();
    static const QRegularExpression literal(QStringLiteral("^(?:QStringLiteral|QLatin1String)?\\(?\\s*\"([^\"]+)\"\\s*\\)?$"));
    if (const QRegularExpressionMatch m = literal.match(expr); m.hasMatch())
        return m.captured(1);
    static const QRegularExpression nameOf(QStringLiteral("^(\\w+)\\.name\\(\\)$"));
    if (const QRegularExpressionMatch m = nameOf.match(expr); m.hasMatch())
        return variables.contains(in.path + QLatin1Char('|') + m.captured(1))
                   ? std::optional(variables.value(in.path + QLatin1Char('|') + m.captured(1)))
                   : std::nullopt;
    static const QRegularExpression constant(QStringLiteral("^((?:\\w+::)*)(\\w+)(?:\\(\\))?$"));
    const QRegularExpressionMatch m = constant.match(expr);
    if (!m.hasMatch())
        return std::nullopt;
    const QString qualifier = m.captured(1);
    const QString name = m.captured(2);
    const QString value = QStringLiteral("\\s*(?:\\(\\s*\\)\\s*(?:const\\s*)?\\{\\s*return\\s+|=\\s*|\\{\\s*)QStringLiteral\\(\"([^\"]+)\"\\)");
    const QRegularExpression own(QStringLiteral("(?<![\\w:])%1%2").arg(QRegularExpression::escape(name), value));
    for (const Source& s : sources)
        if (s.stem() == in.stem())
            if (const QRegularExpressionMatch d = own.match(s.text); d.hasMatch())
                return d.captured(1);
    if (qualifier.isEmpty())
        return std::nullopt;
    const QString cls = qualifier.section(QStringLiteral("::"), -2, -2);
    const QRegularExpression qualified(
        QStringLiteral("\\b%1::%2%3").arg(QRegularExpression::escape(cls), QRegularExpression::escape(name), value));
    for (const Source& s : sources)
        if (const QRegularExpressionMatch d = qualified.match(s.text); d.hasMatch())
            return d.captured(1);
    // Defined in its class: in the file that declares the class.
    const QRegularExpression classHead(QStringLiteral("\\b(?:class|struct)\\s+%1\\b[^;]*\\{").arg(cls));
    for (const Source& s : sources)
        if (s.text.contains(classHead))
            if (const QRegularExpressionMatch d = own.match(s.text); d.hasMatch())
                return d.captured(1);
    return std::nullopt;
}

// The text with each pair of adjacent literals ("UPDATE " "[设置管理处] ...")
// made one, its quotes blanked and its lines kept.
QString literalsJoined(const QString& text)
{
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
    QList<bool> out(text.size(), false);
    enum { Code, String, Char } state = Code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (state) {
        case Code:
            if (c == QLatin1Char('R') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')
                && (i == 0 || !(text.at(i - 1).isLetterOrNumber() || text.at(i - 1) == QLatin1Char('_')))) {
                const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
                const QString end = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype close = open < 0 ? -1 : text.indexOf(end, open);
                const qsizetype last = close < 0 ? text.size() : close;
                for (qsizetype j = open + 1; j < last; ++j)
                    out[j] = true;
                i = close < 0 ? text.size() : close + end.size() - 1;
            } else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\''))
                state = Char;
            break;
        case String:
        case Char:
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

// The first argument of the first .arg( from `from` on, in the same statement.
QString firstArgument(const QString& text, qsizetype from)
{
    const qsizetype end = text.indexOf(QLatin1Char(';'), from);
    const qsizetype arg = text.indexOf(QLatin1String(".arg("), from);
    if (arg < 0 || (end >= 0 && arg > end))
        return {};
    int depth = 0;
    for (qsizetype i = arg + 5; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if ((c == QLatin1Char(')') && depth-- == 0) || (c == QLatin1Char(',') && depth == 0))
            return text.mid(arg + 5, i - arg - 5).trimmed();
    }
    return {};
}

// The records kits that write the table of the declaration they are called
// on, joined into their statements; each with its reason.
const QHash<QString, QString> kTableKits = {
    {QStringLiteral("routes/route_step_records.cpp"),
     QStringLiteral("the step path kit, writing the table its routes::StepPath names")},
};

QStringList tablesWrittenByTheirRecords(const QList<Source>& sources)
{
    QStringList out;
    // db::Table<Row> name{<table>, ...} and routes::StepPath<Step> name{{.table = <table>, ...
    static const QRegularExpression declaration(QStringLiteral(
        "(?:db::Table|routes::StepPath)<[^;{}()]*>\\s+(\\w+)\\s*[{(]\\s*(?:\\{\\s*\\.table\\s*=\\s*)?([^,{}]+?)\\s*,"));
    QHash<QString, QString> variables; // "path|variable" -> table
    QHash<QString, Declared> declared; // table, case folded -> declaration
    for (const Source& s : sources) {
        if (s.top() == QLatin1String("db") || s.isForm())
            continue; // the kit's own templates
        for (QRegularExpressionMatchIterator it = declaration.globalMatch(s.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const std::optional<QString> table = tableNamed(m.captured(2), s, sources, {});
            if (!table) {
                out << problem(s, s.lineAt(m.capturedStart()),
                               QStringLiteral("declares a table the check cannot name (%1)").arg(m.captured(2)),
                               kTablesRule);
                continue;
            }
            variables.insert(s.path + QLatin1Char('|') + m.captured(1), *table);
            declared.insert(table->toCaseFolded(), {*table, &s, s.lineAt(m.capturedStart())});
        }
    }
    // SQL text in any case, the table written in it or joined in (a name
    // added on, or an .arg), and the statement helpers that take a table.
    const QString write = QStringLiteral(
        "\\b(?:INSERT\\s+INTO|INSERT(?!\\s+INTO\\b)|UPDATE|DELETE\\s+FROM|DELETE(?!\\s+FROM\\b))\\s+");
    static const QRegularExpression sql(
        write + QStringLiteral("(\\[[^\\]%]+\\]|[^\\s\"(,;%\\[]+)(?=[\\s\"(,;])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression added(
        write + QStringLiteral("\\[?\"\\s*\\)?\\s*\\+\\s*((?:\\w+::)*\\w+(?:\\.name)?(?:\\(\\))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression placeholder(write + QStringLiteral("\\[?%1\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ident(QStringLiteral("^db::ident\\((.*)\\)$"));
    static const QRegularExpression helper(QStringLiteral(
        "\\bdb::(?:insert|insertPlain|insertStatement|updateAsRead|deleteAsRead)\\s*\\(\\s*([^,;]+?)\\s*,"));
    static const QRegularExpression batch(QStringLiteral("\\bdb::BatchInsert<[^;]*>\\s+\\w+\\s*[({]\\s*(\\w+)\\s*[)}]"));
    for (const Source& s : sources) {
        if (s.top() == QLatin1String("db") || s.isForm())
            continue;
        struct Write {
            QString table;
            qsizetype at;
        };
        QList<Write> writes;
        const QString text = literalsJoined(s.text);
        const QList<bool> literal = insideLiterals(text);
        const auto joinedIn = [&](QString expr, qsizetype at) {
            if (const QRegularExpressionMatch i = ident.match(expr); i.hasMatch())
                expr = i.captured(1).trimmed();
            if (const std::optional<QString> table = tableNamed(expr, s, sources, variables))
                writes.append({*table, at});
            else if (!kTableKits.contains(s.path))
                out << problem(s, s.lineAt(at),
                               QStringLiteral("writes a table joined in (%1), which the check cannot name")
                                   .arg(expr.isEmpty() ? QStringLiteral("?") : expr),
                               kTablesRule);
        };
        for (QRegularExpressionMatchIterator it = added.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (literal.at(m.capturedStart()))
                joinedIn(m.captured(1), m.capturedStart(1));
        }
        for (QRegularExpressionMatchIterator it = placeholder.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (literal.at(m.capturedStart()))
                joinedIn(firstArgument(text, m.capturedEnd()), m.capturedEnd() - 2);
        }
        for (QRegularExpressionMatchIterator it = sql.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!literal.at(m.capturedStart()) || !literal.at(m.capturedStart(1)))
                continue;
            // A keyword not in capitals is SQL only where it opens its literal:
            // prose in a literal ("the insert alone writes it") is not.
            if (text.at(m.capturedStart()).isLower()) {
                qsizetype before = m.capturedStart() - 1;
                while (before >= 0 && text.at(before).isSpace())
                    --before;
                if (before < 0 || text.at(before) != QLatin1Char('"'))
                    continue;
            }
            QString table = m.captured(1);
            if (table.startsWith(QLatin1Char('[')))
                table = table.mid(1, table.size() - 2);
            if (table.compare(QLatin1String("SET"), Qt::CaseInsensitive) != 0)
                writes.append({table, m.capturedStart(1)});
        }
        for (const QRegularExpression* p : {&helper, &batch})
            for (QRegularExpressionMatchIterator it = p->globalMatch(s.text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString expr = p == &batch ? m.captured(1) + QStringLiteral(".name()") : m.captured(1);
                if (const std::optional<QString> table = tableNamed(expr, s, sources, variables))
                    writes.append({*table, m.capturedStart(1)});
            }
        for (const Write& w : writes) {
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

QStringList onlyTheClockReadsTheTime(const QList<Source>& sources)
{
    static const QRegularExpression reading(QStringLiteral(
        "(\\bQDate::currentDate\\b|\\bQDateTime::current\\w+|\\bQTime::currentTime\\b|\\bsystem_clock\\b|\\bhigh_resolution_clock\\b|\\bclock_gettime\\b|\\bgettimeofday\\b|"
        "\\bstd::time\\s*\\(|(?<![\\w:.>])(?:::)?time\\s*\\(\\s*(?:nullptr|NULL|0)\\s*\\)|\\blocaltime\\b|\\bgmtime\\b)"));
    return linesMatching(sources, reading, QStringLiteral("reads the real time (%1)"),
                         QStringLiteral("dates and times come from the stamp clock, shell::stampClock()"),
                         [](const Source& s) { return kClockReaders.contains(s.path); });
}

// ---------------------------------------------------------------------------
// Records hand out plain structs; SQL text lives in the records and db/.

QStringList recordsReturnPlainStructs(const QList<Source>& sources)
{
    // Any of the driver's classes: rows, queries, models, errors.
    static const QRegularExpression driverType(QStringLiteral("\\b(QSql\\w+)\\b"));
    return linesMatching(sources, driverType, QStringLiteral("a records header names %1"),
                         QStringLiteral("records return plain structs, never the driver's rows"),
                         [](const Source& s) { return !s.isRecords() || !s.path.endsWith(QLatin1String(".h")); });
}

QStringList sqlOnlyInRecords(const QList<Source>& sources)
{
    // A literal that opens with a statement's keyword, in any case.
    static const QRegularExpression statement(
        QStringLiteral("\"\\s*(SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA)\\s"),
        QRegularExpression::CaseInsensitiveOption);
    return linesMatching(sources, statement, QStringLiteral("SQL text (%1) outside the records"),
                         QStringLiteral("all SQL is in the *_records files and db/"), [](const Source& s) {
                             return s.isRecords() || s.top() == QLatin1String("db")
                                    || s.top() == QLatin1String("tools");
                         });
}

// ---------------------------------------------------------------------------
// Boxes and windows.

QStringList boxesHeldByTheirColumn(const QList<Source>& sources)
{
    static const QRegularExpression cut(QStringLiteral("\\b(setMaxLength)\\s*\\("));
    static const QRegularExpression property(QStringLiteral("<property\\s+name=\"(maxLength)\""));
    const QString rule = QStringLiteral("a box is held to its column by shell::holdToColumn");
    const auto none = [](const Source&) { return false; };
    return linesMatching(sources, cut, QStringLiteral("%1 counts UTF-16 units"), rule, none)
           + linesMatching(sources, property, QStringLiteral("%1 counts UTF-16 units"), rule, none, Read::Forms);
}

QStringList messagesThroughTheUi(const QList<Source>& sources)
{
    static const QRegularExpression box(QStringLiteral("\\b(QMessageBox)\\b"));
    return linesMatching(sources, box, QStringLiteral("%1 used directly"),
                         QStringLiteral("messages go through platform::ui()"),
                         [](const Source& s) { return s.stem() == QLatin1String("platform/ui"); });
}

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

const QList<std::pair<QString, Rule>> kRules = {
    {QStringLiteral("tables"), &tablesWrittenByTheirRecords},
    {QStringLiteral("clock"), &onlyTheClockReadsTheTime},
    {QStringLiteral("records"), &recordsReturnPlainStructs},
    {QStringLiteral("sql"), &sqlOnlyInRecords},
    {QStringLiteral("maxLength"), &boxesHeldByTheirColumn},
    {QStringLiteral("messages"), &messagesThroughTheUi},
    {QStringLiteral("eventLoop"), &noEventLoopTurned},
};

Rule ruleNamed(const QString& name)
{
    for (const auto& [n, rule] : kRules)
        if (n == name)
            return rule;
    return nullptr;
}

} // namespace

using Files = QList<std::pair<QString, QString>>;

class TestSourceRules : public QObject {
    Q_OBJECT

private slots:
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
        const QList<Source> sources = readSources(QStringLiteral(TESSALY_SOURCE_DIR));
        QVERIFY(sources.size() > 100);
        const QStringList problems = ruleNamed(rule)(sources);
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
    }

    void breachIsNamed_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("expected");

        const QString tables = QStringLiteral(": a table is written only by the records that declare it (docs/architecture.md)");
        const std::pair<QString, QString> offices{
            QStringLiteral("offices/office_records.cpp"),
            QStringLiteral("QString OfficeRecords::table()\n{\n    return QStringLiteral(\"设置管理处\");\n}\n"
                           "namespace {\nconst db::Table<Office> kOffices{OfficeRecords::table(),\n"
                           "    {db::key(QStringLiteral(\"GYD_DH\"), &Office::code)}};\n}\n"
                           "void OfficeRecords::setPrefix()\n{\n"
                           "    db::execute(QStringLiteral(\"UPDATE [设置管理处] SET [编号字] = ?\"), {});\n}\n")};
        QTest::newRow("tables: SQL text of another records")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("invoicing/export_numbering_records.cpp"),
                      QStringLiteral("void write()\n{\n    // UPDATE [设置管理处] in a comment is no write\n"
                                     "    db::execute(QStringLiteral(\"UPDATE [设置管理处] SET [起始编号] = ? \"\n"
                                     "                               \"WHERE [GYD_DH] = ?\"), {});\n}\n")}}
            << QStringList{QStringLiteral("invoicing/export_numbering_records.cpp:4: writes [设置管理处], declared by "
                                          "offices/office_records.cpp:6")
                           + tables};
        QTest::newRow("tables: a helper naming another records' table")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("budget/system_copy_records.cpp"),
                      QStringLiteral("void copy()\n{\n    db::insert(offices::OfficeRecords::table(), {}, {});\n"
                                     "    db::deleteAsRead(QStringLiteral(\"预算体系索引\"), {}, {}, {});\n}\n")}}
            << QStringList{
                   QStringLiteral("budget/system_copy_records.cpp:3: writes [设置管理处], declared by "
                                  "offices/office_records.cpp:6")
                       + tables,
                   QStringLiteral("budget/system_copy_records.cpp:4: writes [预算体系索引], which no records declare")
                       + tables};
        QTest::newRow("tables: the declaring records write, their header names it")
            << QStringLiteral("tables")
            << Files{offices,
                     {QStringLiteral("offices/office_records.h"),
                      QStringLiteral("class OfficeRecords {\n    static QString table();\n};\n")},
                     {QStringLiteral("offices/office_window.cpp"),
                      QStringLiteral("void save() { OfficeRecords::setPrefix(); }\n")}}
            << QStringList{};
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
                   QStringLiteral("invoicing/export_numbering_records.cpp:3: writes [设置管理处], declared by "
                                  "offices/office_records.cpp:6")
                       + tables,
                   QStringLiteral("invoicing/export_numbering_records.cpp:4: writes [设置管理处], declared by "
                                  "offices/office_records.cpp:6")
                       + tables,
                   QStringLiteral("invoicing/export_numbering_records.cpp:6: writes [设置管理处], declared by "
                                  "offices/office_records.cpp:6")
                       + tables};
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
                   QStringLiteral("budget/system_copy_records.cpp:4: writes a table joined in (madeName(3)), which "
                                  "the check cannot name")
                       + tables,
                   QStringLiteral("budget/system_copy_records.cpp:3: writes [设置管理处], declared by "
                                  "offices/office_records.cpp:6")
                       + tables};
        QTest::newRow("tables: a declaration the check cannot name")
            << QStringLiteral("tables")
            << Files{{QStringLiteral("charges/charge_item_records.cpp"),
                      QStringLiteral("const db::Table<ChargeItem> kItems{madeName(3), {}};\n")}}
            << QStringList{QStringLiteral("charges/charge_item_records.cpp:1: declares a table the check cannot name "
                                          "(madeName(3))")
                           + tables};

        const QString clock =
            QStringLiteral(": dates and times come from the stamp clock, shell::stampClock() (docs/architecture.md)");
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
        QTest::newRow("clock: UTC and the C library")
            << QStringLiteral("clock")
            << Files{{QStringLiteral("app/main_window.cpp"),
                      QStringLiteral("auto a = QDateTime::currentDateTimeUtc();\nauto b = time(nullptr);\n"
                                     "auto c = s.time(); auto d = stamp.time();\n")}}
            << QStringList{QStringLiteral("app/main_window.cpp:1: reads the real time (QDateTime::currentDateTimeUtc)")
                               + clock,
                           QStringLiteral("app/main_window.cpp:2: reads the real time (time(nullptr))") + clock};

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
        QTest::newRow("sql")
            << QStringLiteral("sql")
            << Files{{QStringLiteral("budget/budget_data.cpp"),
                      QStringLiteral("db::query(QStringLiteral(\"SELECT * FROM [公式表]\"));\n")},
                     {QStringLiteral("budget/budget_item_records.cpp"),
                      QStringLiteral("db::query(QStringLiteral(\"SELECT * FROM [公式表]\"));\n")}}
            << QStringList{QStringLiteral("budget/budget_data.cpp:1: SQL text (SELECT) outside the records: all SQL "
                                          "is in the *_records files and db/ (docs/architecture.md)")};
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
        QTest::newRow("maxLength")
            << QStringLiteral("maxLength")
            << Files{{QStringLiteral("charges/charge_item_window.cpp"), QStringLiteral("Text1->setMaxLength(10);\n")}}
            << QStringList{QStringLiteral("charges/charge_item_window.cpp:1: setMaxLength counts UTF-16 units: a box "
                                          "is held to its column by shell::holdToColumn (docs/architecture.md)")};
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
        QTest::newRow("messages")
            << QStringLiteral("messages")
            << Files{{QStringLiteral("offices/office_window.cpp"),
                      QStringLiteral("QMessageBox::warning(this, {}, {});\n")},
                     {QStringLiteral("platform/ui.cpp"), QStringLiteral("QMessageBox box;\n")}}
            << QStringList{QStringLiteral("offices/office_window.cpp:1: QMessageBox used directly: messages go "
                                          "through platform::ui() (docs/architecture.md)")};
        QTest::newRow("eventLoop")
            << QStringLiteral("eventLoop")
            << Files{{QStringLiteral("documents/urgency_window.cpp"),
                      QStringLiteral("loading->show();\nQCoreApplication::processEvents();\n")}}
            << QStringList{QStringLiteral("documents/urgency_window.cpp:2: processEvents turns the event loop: a "
                                          "panel shown while an act works is painted by its own repaint() "
                                          "(docs/architecture.md)")};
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
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const auto& [path, text] : files) {
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(path).path()));
            QFile file(root.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        }
        QCOMPARE(ruleNamed(rule)(readSources(root.path())), expected);
    }
};

QTEST_MAIN(TestSourceRules)
#include "tst_source_rules.moc"
