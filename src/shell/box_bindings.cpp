#include "shell/box_bindings.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace shell {

namespace detail {

QVariant textAsRead(const QVariant& boxValue, int limit, Trim trim, bool codePart, bool emptyAsNull,
                    const QString& field, QWidget* box)
{
    const QString text = boxValue.toString();
    if (emptyAsNull && text.isEmpty())
        return QVariant();
    const QString trimmed = applyTrim(text, trim);
    // A code box keeps its name beside the code: the save takes the code.
    QString counted = trimmed;
    if (codePart) {
        counted = counted.trimmed();
        if (const qsizetype blank = counted.indexOf(QLatin1Char(' ')); blank >= 0)
            counted.truncate(blank);
    }
    if (limit > 0 && characterCount(counted) > limit)
        throw InputRefused(tooLongMessage(field.isEmpty() ? QStringLiteral("输入的内容") : field, limit), box);
    return trimmed;
}

QString tooLongMessage(const QString& field, int limit)
{
    return QStringLiteral("%1不能超过%2个字符！").arg(field).arg(limit);
}

QVariant numberAsRead(const QString& text, const QString& table, const QString& column,
                      const NumberMeaning& meaning, const QString& field, QWidget* box)
{
    if (isBlank(text))
        return QVariant();
    const ColumnNumber n = readNumber(text, table, column, meaning);
    if (!n.ok())
        throw InputRefused(numberFaultMessage(n.fault, field), box);
    return n.value;
}

} // namespace detail

namespace {

class LineAccess : public BoxAccess {
public:
    explicit LineAccess(QLineEdit* box) : m_box(box) { inputRule(box); }
    QWidget* widget() const override { return m_box; }
    bool isText() const override { return true; }
    void show(const QVariant& value) override { showText(m_box, value.toString()); }
    QVariant value() const override { return oneLineText(m_box->text()); }
    void hold(int characters, Trim trim, bool codePart) override
    {
        inputRule(m_box)->setCodePartOnly(codePart);
        holdToLimit(m_box, characters, trim);
    }

private:
    QLineEdit* m_box;
};

template <class Edit>
class MultiLineAccess : public BoxAccess {
public:
    explicit MultiLineAccess(Edit* box) : m_box(box) { tabLeavesBox(box); }
    QWidget* widget() const override { return m_box; }
    bool isText() const override { return true; }
    void show(const QVariant& value) override
    {
        m_box->setPlainText(value.toString());
        // From the first line, as a one-line box shows its first character.
        m_box->moveCursor(QTextCursor::Start);
    }
    QVariant value() const override
    {
        return multiLineText(m_box->toPlainText(), takesTabs(m_box));
    }
    void hold(int characters, Trim trim, bool) override { holdToLimit(m_box, characters, trim); }

private:
    Edit* m_box;
};

// An editable combo: its text, held as a one-line box.
class ComboTextAccess : public BoxAccess {
public:
    explicit ComboTextAccess(QComboBox* box) : m_box(box) { inputRule(box->lineEdit()); }
    QWidget* widget() const override { return m_box; }
    bool isText() const override { return true; }
    void show(const QVariant& value) override
    {
        m_box->setCurrentIndex(-1);
        m_box->setEditText(value.toString());
        m_box->lineEdit()->setCursorPosition(0);
    }
    QVariant value() const override { return oneLineText(m_box->currentText()); }
    void hold(int characters, Trim trim, bool codePart) override
    {
        inputRule(m_box->lineEdit())->setCodePartOnly(codePart);
        holdToLimit(m_box->lineEdit(), characters, trim);
    }

private:
    QComboBox* m_box;
};

// A combo chosen by item data. The value chosen is kept while the items
// are filled again: the combo itself would fall back to no item, or to the
// first, as its model is emptied and filled. Owned by its binding alone (no
// parent): the binding may outlive the combo or go before it.
class ComboDataAccess : public QObject, public BoxAccess {
public:
    explicit ComboDataAccess(QComboBox* box) : m_box(box), m_value(box->currentData())
    {
        QAbstractItemModel* model = box->model();
        // Connected after the combo's own handlers: these run once it has
        // moved its selection.
        const auto before = [this] { ++m_refilling; };
        const auto after = [this] {
            if (--m_refilling == 0)
                reselect();
        };
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, before);
        connect(model, &QAbstractItemModel::modelReset, this, after);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, before);
        connect(model, &QAbstractItemModel::rowsInserted, this, after);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, before);
        connect(model, &QAbstractItemModel::rowsRemoved, this, after);
        connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (m_refilling == 0 && !m_reselecting)
                m_value = index < 0 ? QVariant() : m_box->itemData(index);
        });
    }
    QWidget* widget() const override { return m_box; }
    void show(const QVariant& value) override
    {
        // Kept even while no item carries it: the items may come later.
        m_value = value;
        m_reselecting = true;
        m_box->setCurrentIndex(indexOf(value));
        m_reselecting = false;
    }
    QVariant value() const override
    {
        const int index = m_box->currentIndex();
        return index < 0 ? QVariant() : m_box->itemData(index);
    }

private:
    // The item carrying value: the same data, or the same text of it (a
    // stored number may come back as text or as another integer type).
    int indexOf(const QVariant& value) const
    {
        if (value.isNull())
            return -1;
        for (int i = 0; i < m_box->count(); ++i) {
            const QVariant data = m_box->itemData(i);
            if (data == value || (!data.isNull() && data.toString() == value.toString()))
                return i;
        }
        return -1;
    }
    void reselect()
    {
        const int index = indexOf(m_value);
        if (index == m_box->currentIndex())
            return;
        m_reselecting = true;
        m_box->setCurrentIndex(index);
        m_reselecting = false;
    }

    QComboBox* m_box;
    QVariant m_value;
    int m_refilling = 0;
    bool m_reselecting = false;
};

// Checked: true, unchecked: false; the third state of a three-state box: Null.
class CheckAccess : public BoxAccess {
public:
    explicit CheckAccess(QCheckBox* box) : m_box(box) {}
    QWidget* widget() const override { return m_box; }
    void show(const QVariant& value) override
    {
        if (value.isNull())
            m_box->setCheckState(m_box->isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
        else
            m_box->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    }
    QVariant value() const override
    {
        switch (m_box->checkState()) {
        case Qt::PartiallyChecked:
            return QVariant();
        case Qt::Checked:
            return true;
        case Qt::Unchecked:
            break;
        }
        return false;
    }

private:
    QCheckBox* m_box;
};

class DateAccess : public BoxAccess {
public:
    explicit DateAccess(QDateEdit* box) : m_box(box) {}
    QWidget* widget() const override { return m_box; }
    void show(const QVariant& value) override { showDate(m_box, value); }
    QVariant value() const override { return dateInBox(m_box); }

private:
    QDateEdit* m_box;
};

} // namespace

std::unique_ptr<BoxAccess> BoxAccess::of(QLineEdit* box)
{
    return std::make_unique<LineAccess>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QPlainTextEdit* box)
{
    return std::make_unique<MultiLineAccess<QPlainTextEdit>>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QTextEdit* box)
{
    return std::make_unique<MultiLineAccess<QTextEdit>>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QComboBox* box)
{
    if (box->isEditable())
        return std::make_unique<ComboTextAccess>(box);
    return std::make_unique<ComboDataAccess>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QCheckBox* box)
{
    return std::make_unique<CheckAccess>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QDateEdit* box)
{
    return std::make_unique<DateAccess>(box);
}

} // namespace shell
