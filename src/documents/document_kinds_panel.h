#pragma once
// The document register's kinds panel: the kinds of the type shown, with
// their flags, routing mode and number rule, and the buttons that open a
// kind's dialogs (routing path, using departments, body template, seal).
// The stored kind shown is the record the attachment templates follow.

#include "documents/document_type_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/hand_over.h"
#include "shell/input_rules.h"
#include "shell/panel.h"
#include "ui_document_kinds_panel.h"

#include <functional>
#include <optional>

namespace documents {

// What a kind's save writes: the kind from its boxes and the number rule
// beside them.
struct KindEdit {
    DocumentKind kind;
    NumberRule rule;
};

class DocumentKindsPanel : public shell::Panel, public Ui::DocumentKindsPanelForm {
public:
    explicit DocumentKindsPanel(QWidget* parent = nullptr);

    // The host, the type whose kinds are listed (new kinds go under it while
    // it is shown), and the context the kind shown goes to.
    void join(QWidget* host, shell::PanelContext<DocumentType>& type, shell::PanelContext<DocumentKind>& kind);

    // Nothing listed until a type is shown.
    void load() override;
    // The kinds of the type shown, read again; with none shown, none.
    void readAgain() override;

    // The number rule of the kind in Text3/Text4: loaded when a kind is shown.
    void 文号();

    void MSFlexGrid2_Click();
    void Command6_Click(); // 新增 / 取消
    void Command5_Click(); // 确定
    void Command4_Click(); // 删除
    void Check6_Click();
    void Command7_Click(); // 流程设置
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

    // What each kind button hands over, or nothing while no kind is shown.
    std::optional<shell::HandOver> routingHandOver() const;
    std::optional<shell::HandOver> usingDepartmentsHandOver() const;
    std::optional<shell::HandOver> bodyTemplateHandOver() const;
    std::optional<shell::HandOver> sealHandOver() const;

    // Browse or New (a new kind typed).
    struct KindMode {
        static constexpr shell::EditMode Browse = shell::EditMode::Browse;
        static constexpr shell::EditMode New = shell::EditMode::Add;
    };
    shell::EditMode kindMode() const { return m_editor.mode(); }
    // The stored kind shown, or nullopt (none, or a new one being typed).
    std::optional<DocumentKind> shownKind() const;

    enum { KindNo = 0, KindCode = 1, KindName = 2, KindNotice = 3, KindRoute = 4, KindApproval = 5, KindId = 6 };

protected:
    void shownChanged() override;

private:
    void setUpEditor();
    void resetKindSide();
    void fillKinds(const DocumentType& type);
    void showKind(const DocumentKind& kind);
    void reloadKinds();
    // The type whose kinds are listed, while the types list still lists it:
    // a new kind goes under it.
    const DocumentType* kindsType() const;
    void updateCommand15();
    bool kindShown() const;
    NumberRule ruleShown() const;
    // 流水号位数 as the box's length gives it, held to what a serial can have.
    shell::ColumnNumber serialDigits() const;
    void showRule(const NumberRuleAsRead& rule);
    void convertRoute(const QString& mode, const std::function<void(const QString&)>& convert);
    void openSubWindow(const std::optional<shell::HandOver>& handOver);
    // The kind shown to the templates: the stored kind shown, or none.
    void showToTemplates();

    platform::RecordGrid<DocumentKind> m_grid;
    shell::BoxBindings<KindEdit> m_boxes;
    // The number rule's boxes, over the rule shown with the kind.
    shell::BoxBindings<NumberRule> m_ruleBoxes;
    shell::EditorController<DocumentKind, KindEdit> m_editor;
    shell::PanelContext<DocumentType>* m_type = nullptr;
    shell::PanelContext<DocumentKind>* m_kind = nullptr;
    // The type whose kinds are listed, as it was when they were listed.
    DocumentType m_kindsOf;
    // The rule of the kind shown, as read, for the check that it is unchanged
    // when it is saved.
    NumberRuleAsRead m_rule;
    // The routing option selected when the user pressed one (-1: none yet).
    int m_routeOptionAtPress = -1;
};

} // namespace documents
