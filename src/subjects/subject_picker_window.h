#pragma once
// The subject picker: a tree of all subjects, the code and name of the one
// clicked, and 选择 / 取消. A caller opens it with a tag that names the
// request; on 选择 the picker writes the chosen code and name straight into
// the caller's controls that the tag names, and closes. A picker opened
// without a tag (or with an unknown one) only lets the user browse.
// Besides the text it writes, the picker hands the code and name over as
// data: a box gets them as properties (pickedCode / pickedName), a grid cell
// the code as its cell key. Callers read them there, never out of the text.

#include "subjects/picked_subject.h"
#include "subjects/subject_picker_caller.h"
#include "ui_subject_picker_window.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QTreeWidgetItem;

namespace subjects {

// One control of the caller that 选择 writes.
struct PickerWrite {
    enum Kind { TextBox, GridCell };       // a QLineEdit, or a FlexGrid's current row
    enum Content { Code, Name, CodeAndName };
    Kind kind = TextBox;
    QString control;                       // the control's objectName in the caller
    int column = 0;                        // GridCell: the column written
    Content content = CodeAndName;
};

// What a tag asks for.
struct PickerRequest {
    QString tag;
    QString callerWindow;                  // the window that sets this tag
    QList<PickerWrite> writes;
    bool clearOnCancel = false;            // 取消 empties the written controls
};

class frm会计科目浏览 : public QWidget, public Ui::SubjectPickerForm {
public:
    enum class ShowAs { Modal, Modeless };

    explicit frm会计科目浏览(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frm会计科目浏览"); }
    // The picker's default instance, loaded (tree built) on first use.
    static frm会计科目浏览* instance();
    // Opens the picker for a caller: sets the tag and the caller and shows it;
    // a modal opening returns once the picker has closed. The caller may
    // pre-fill the boxes of instance() before.
    static frm会计科目浏览* open(QWidget* caller, const QString& tag, ShowAs how);

    // Adds (or replaces) the request of a tag, for windows built later.
    static void registerRequest(const PickerRequest& request);

    void load();
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QWidget* caller() const { return m_caller; }
    void setCaller(QWidget* caller) { m_caller = caller; }

    // Node click and node expansion.
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command1_Click(); // 选择
    void Command2_Click(); // 取消

    std::array<QLineEdit*, 2> Text1{};     // code, name

private:
    void write(const PickerRequest& request, bool clear);

    QString m_tag;
    QPointer<QWidget> m_caller;
    bool m_loaded = false;
};

} // namespace subjects
