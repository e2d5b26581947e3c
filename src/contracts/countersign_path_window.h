#pragma once
// 合同审批会签路径: the countersign paths of one contract type, edited in
// their grid cells; paths are terminated and restored, never deleted.

#include "contracts/countersign_records.h"
#include "platform/record_grid.h"
#include "shell/edited_rows.h"
#include "shell/editor_controller.h"
#include "shell/hand_over.h"
#include "ui_countersign_path_window.h"

#include <QDialog>

#include <functional>

namespace contracts {

class frm合同审批会签路径 : public QDialog, public Ui::CountersignPathForm, public shell::HandOverDialog {
public:
    enum Col {
        ColNo, ColCode, ColName, ColSingle, ColHead, ColNote, ColSave, ColState,
        ColCoverage, ColSteps, ColSeal, ColDocument, ColId
    };

    explicit frm合同审批会签路径(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm合同审批会签路径"); }

    // The type whose paths are listed, and the heading; fills the list.
    void openFor(const QString& typeCode, const QString& heading);
    // The opener's hand-over: the type's code as key, the heading as caption.
    void handOver(const shell::HandOver& handOver) override { openFor(handOver.key, handOver.caption); }

    void 刷新路径();
    // Validates and inserts the path of the new row; the new ID, or 0.
    qint64 新增路径();
    // Validates and updates the path of a stored row (without one: the
    // current row); non-zero when it updated.
    int 修改路径();
    int 修改路径(int row);

    void MSFlexGrid1_Click();
    void Check1_Click();
    void Command3_Click(); // 退出
    void Command2_Click(); // the document panel's 确定
    void Command1_Click(); // the document panel's 取消 (and Image3)

    // What the floating editor does with a key in the current cell; true
    // when the key is taken.
    bool editorKey(QLineEdit* box, int key, Qt::KeyboardModifiers mods);

private:
    // A row of the list: the path as read (none for the new row at the end)
    // and as the user edited it in the row's cells.
    struct PathRow : shell::EditedRow<CountersignPath> {
        // The new row's code cell was opened: its code is typed, not generated.
        bool codeTyped = false;
        bool live() const { return stored() && !asRead->terminated; }
    };

    PathRow newPath() const;
    void paint(int row);
    void goTo(int row, int col);
    void openSubWindow(int row, int col);
    bool isNewRow(int row) const;
    void fillDocumentList();
    void openDocumentPanel(int row);
    void closeDocumentPanel();

    QString m_typeCode;
    platform::RecordGrid<PathRow> m_grid;
    shell::WindowBoxes m_boxes;
    CountersignPath m_panelPath; // the path the document panel links, as read at opening
};

} // namespace contracts
