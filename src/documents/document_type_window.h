#pragma once
// 文件类型及名称设置: document types, the kinds under each type with their
// flags and number rule, the attachment templates of the kind shown, and the
// switch "允许有自定义文件". The window is the hub from which the routing,
// using-department, body-template and seal dialogs of a kind are opened.

#include "documents/document_type_records.h"
#include "shell/settings_form.h"
#include "ui_document_type_window.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

namespace documents {

// What a dialog opened for the kind shown is handed (the dialog reads it when
// it is activated): its window name, the key, a mode and a caption.
struct KindHandOver {
    QString window;
    QString key;
    QString mode;
    QString caption;
    bool operator==(const KindHandOver&) const = default;
};

class FrmXZ文件类型及名称设置 : public shell::SettingsForm, public Ui::DocumentTypeForm {
public:
    explicit FrmXZ文件类型及名称设置(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("FrmXZ文件类型及名称设置"); }

    // Opens the dialog a kind button asks for. Until a dialog is built its
    // button hands over nothing; tests capture what would be handed.
    static std::function<void(const KindHandOver&)>& subWindowOpener();

    void onLoad() override;

    // The number rule of the kind in Text3/Text4: loaded when a kind is shown.
    void 文号();

    // Types.
    void MSFlexGrid1_Click();
    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Check5_Click();
    // Kinds.
    void MSFlexGrid2_Click();
    void Command6_Click(); // 新增 / 取消
    void Command5_Click(); // 确定
    void Command4_Click(); // 删除
    void Check6_Click();
    void Command7_Click();  // 流程设置
    // The user's choice of a routing mode (0 多级流程, 1 单级流程): steps
    // numbered for the other mode are converted on Yes.
    void Option1_Click(int index);
    void 多级改单级();
    void 单级改多级();
    void Command15_Click(); // 使用部门
    void Command13_Click(); // 文档模板
    void Command12_Click(); // 用印设置
    void Command8_Click();  // 退出
    // Attachment templates.
    void MSFlexGrid3_Click();
    void cmdBrowser_Click();
    void Command11_Click(); // 新增 / 取消新增
    void Command10_Click(); // 上传
    void Command9_Click();  // 删除
    void Command14_Click(); // 查看

    // What each kind button hands over, or nothing while no kind is shown.
    std::optional<KindHandOver> routingHandOver() const;
    std::optional<KindHandOver> usingDepartmentsHandOver() const;
    std::optional<KindHandOver> bodyTemplateHandOver() const;
    std::optional<KindHandOver> sealHandOver() const;

    // A text made into one bare file-name part: no separators or control
    // characters, never empty, "." or "..".
    static QString bareFileNamePart(const QString& text);
    // The file types 查看 opens with the desktop's program.
    static bool opensWithDesktop(const QString& type);

    enum class TypeMode { Shown, New };
    enum class KindMode { Browse, New };
    enum class AttachMode { Idle, Selected, Adding };
    TypeMode typeMode() const { return m_typeMode; }
    KindMode kindMode() const { return m_kindMode; }
    AttachMode attachMode() const { return m_attachMode; }
    // The kind shown (row of MSFlexGrid2), or nullopt.
    std::optional<DocumentKind> shownKind() const;

    enum { TypeNo = 0, TypeCode = 1, TypeName = 2, TypeId = 3 };
    enum { KindNo = 0, KindCode = 1, KindName = 2, KindNotice = 3, KindRoute = 4, KindApproval = 5, KindId = 6 };
    enum { TplNo = 0, TplKind = 1, TplTitle = 2, TplType = 3, TplId = 4 };

private:
    void fillTypes();
    void showType(int row);
    void setTypeMode(TypeMode mode);
    void reloadTypes();
    void resetKindSide();
    void fillKinds(const QString& typeCode);
    void showKind(int row);
    void setKindMode(KindMode mode);
    void reloadKinds();
    void setKindCells(int row, const DocumentKind& kind);
    void updateCommand15();
    bool kindShown() const;
    NumberRule ruleShown() const;
    void showRule(const NumberRuleAsRead& rule);
    void LoadAttachmentList();
    void resetAttachments();
    void setAttachMode(AttachMode mode);
    void setTemplateCells(int row, const AttachmentTemplate& t, const QString& kindCode);
    void widenTemplateColumns(int row);
    void openSubWindow(const std::optional<KindHandOver>& handOver);

    TypeMode m_typeMode = TypeMode::New;
    int m_typeRow = -1;
    QHash<qint64, DocumentType> m_types;
    QString m_listedTypeCode;
    KindMode m_kindMode = KindMode::Browse;
    int m_kindRow = -1;
    QHash<qint64, DocumentKind> m_kinds;
    NumberRuleAsRead m_rule;
    AttachMode m_attachMode = AttachMode::Idle;
    int m_templateRow = -1;
};

} // namespace documents
