#pragma once
// The grid export window: copies chosen columns of another window's grid into
// a worksheet of a workbook, under a title block, with the grid's headers,
// number formats, borders and font sizes.

#include "ui_grid_export_window.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform {
class FlexGrid;
}

namespace shell {

class frmToExcel : public QWidget, public Ui::GridExportForm {
public:
    explicit frmToExcel(QWidget* parent = nullptr);

    // The operation other windows call: prepares the window for `grid` and
    // shows it as a separate window.
    static frmToExcel* exportGrid(platform::FlexGrid* grid, const QString& sheetName,
                                  const QString& title);

    // Builds the column chooser from the grid; shows nothing.
    void Config(platform::FlexGrid* grid, const QString& sheetName, const QString& title);
    // Writes the marked columns of the grid into the workbook named in
    // Text1(0); false when it stopped (the reason in lastError()).
    bool To_Execl(platform::FlexGrid* grid);
    // Cell address of a column counted from 0 and a row; empty from column 156 on.
    static QString RangeNom(int col, int row);
    // The last column count RangeNom can address.
    static constexpr int kMaxColumns = 156;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Grid1_Click(int col);
    void Grid1_DblClick(int col);

    // Text of sheet row 2 (empty unless a caller sets it).
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString lastError() const { return m_lastError; }
    // True when the chooser marks column `col` for export.
    bool isMarked(int col) const;

    // The grid being exported; it becomes null when its window closes.
    QPointer<platform::FlexGrid> SourceGrid;

    QLabel* Label1[3] = {nullptr, nullptr, nullptr};
    QLineEdit* Text1[3] = {nullptr, nullptr, nullptr};

private:
    void writeWorkbook(platform::FlexGrid* grid, const QString& path);

    QString m_tag;
    QString m_lastError;
    QString m_lastErrorDetail; // the library's words behind m_lastError, when it says them in Chinese
};

} // namespace shell
