#pragma once
// 收款年月性质对应科目设置: for a charge class, the subject of each item and
// receipt-period nature; the subject is chosen in the subject picker.

#include "charges/receipt_period_records.h"
#include "shell/settings_form.h"
#include "ui_receipt_period_window.h"

#include <QString>

#include <array>
#include <optional>

class QRadioButton;

namespace charges {

class frm收款年月性质对应科目设置 : public shell::SettingsForm, public Ui::ReceiptPeriodForm {
public:
    // Insert: a new assignment is entered (caption "取消"); Update: the
    // record loaded in the editor is changed (caption "新增").
    enum class Mode { Insert, Update };
    enum Col { ColNo, ColItem, ColNature, ColSubject, ColSubjectName, ColItemCode, ColId };

    explicit frm收款年月性质对应科目设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm收款年月性质对应科目设置"); }

    void onLoad() override;

    void Combo2_Click();
    void MSFlexGrid1_Click();
    void Command1_Click(); // 取消 / 新增
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command4_Click(); // 退出
    void Command5_Click(); // 检索财务科目

    Mode mode() const { return m_mode; }
    const std::optional<ReceiptNatureSubject>& loaded() const { return m_loaded; }

    std::array<QLabel*, 4> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QRadioButton*, 4> Option1{};

private:
    void listClass();
    void setMode(Mode mode);
    void fitColumns(int row);
    void writeRow(int row, const ReceiptNatureSubject& s);
    int rowOf(qint64 id) const;
    QString nature() const;

    Mode m_mode = Mode::Insert;
    QList<ReceiptNatureSubject> m_rows;
    std::optional<ReceiptNatureSubject> m_loaded;
};

} // namespace charges
