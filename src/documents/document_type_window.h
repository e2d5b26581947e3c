#pragma once
// 文件类型及名称设置: document types, the kinds under each type with their
// flags and number rule, the attachment templates of the kind shown, and the
// switch "允许有自定义文件". The window is the hub from which the routing,
// using-department, body-template and seal dialogs of a kind are opened.

#include "documents/document_type_records.h"
#include "platform/record_grid.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_document_type_window.h"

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

// What a kind's save writes: the kind from its boxes and the number rule
// beside them.
struct KindEdit {
    DocumentKind kind;
    NumberRule rule;
};

// What an upload writes: title and type as trimmed, the file's bytes (empty
// keeps a replaced template's content).
struct TemplateEdit {
    QString title;
    QString type;
    QByteArray content;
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
    // numbered for the other mode are converted on Yes. A click on the
    // option already selected chooses nothing.
    void Option1_Click(int index);
    // Convert the shown kind's steps and stored mode.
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

    // The editors' modes by the names the window gives them. Types: Shown
    // (确定 updates the type shown, 新增) or New (确定 adds, 取消); kinds:
    // Browse or New; templates: Idle (none shown), Selected (上传 replaces
    // it) or Adding.
    struct TypeMode {
        static constexpr shell::EditMode Shown = shell::EditMode::Browse;
        static constexpr shell::EditMode New = shell::EditMode::Add;
    };
    struct KindMode {
        static constexpr shell::EditMode Browse = shell::EditMode::Browse;
        static constexpr shell::EditMode New = shell::EditMode::Add;
    };
    enum class AttachMode { Idle, Selected, Adding };
    shell::EditMode typeMode() const { return m_typeEditor.mode(); }
    shell::EditMode kindMode() const { return m_kindEditor.mode(); }
    AttachMode attachMode() const;
    // The stored kind shown, or nullopt (none, or a new one being typed).
    std::optional<DocumentKind> shownKind() const;

    enum { TypeNo = 0, TypeCode = 1, TypeName = 2, TypeId = 3 };
    enum { KindNo = 0, KindCode = 1, KindName = 2, KindNotice = 3, KindRoute = 4, KindApproval = 5, KindId = 6 };
    enum { TplNo = 0, TplKind = 1, TplTitle = 2, TplType = 3, TplId = 4 };

private:
    void setUpTypes();
    void setUpKinds();
    void setUpTemplates();
    void fillTypes();
    void showType(const DocumentType& type);
    void reloadTypes();
    void resetKindSide();
    void fillKinds(const DocumentType& type);
    void showKind(const DocumentKind& kind);
    void reloadKinds();
    // The type whose kinds are listed, while the types grid still lists it:
    // a new kind goes under it.
    const DocumentType* kindsType() const;
    void updateCommand15();
    bool kindShown() const;
    NumberRule ruleShown() const;
    void showRule(const NumberRuleAsRead& rule);
    void convertRoute(const QString& mode, const std::function<void(const QString&)>& convert);
    void LoadAttachmentList();
    void resetAttachments();
    void idleTemplates();
    std::optional<TemplateEdit> readTemplate();
    void openSubWindow(const std::optional<KindHandOver>& handOver);

    platform::RecordGrid<DocumentType> m_typeGrid;
    shell::EditorController<DocumentType> m_typeEditor;
    platform::RecordGrid<DocumentKind> m_kindGrid;
    shell::EditorController<DocumentKind, KindEdit> m_kindEditor;
    // The type whose kinds are listed, as it was when they were listed.
    DocumentType m_kindsOf;
    // The rule of the kind shown, as read, for the check that it is unchanged
    // when it is saved.
    NumberRuleAsRead m_rule;
    // The routing option selected when the user pressed one (-1: none yet).
    int m_routeOptionAtPress = -1;
    platform::RecordGrid<AttachmentTemplate> m_templateGrid;
    shell::EditorController<AttachmentTemplate, TemplateEdit> m_templateEditor;
};

} // namespace documents
