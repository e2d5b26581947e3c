/*
 * Maps menu entry names to the settings window each one opens, how that window is shown, and which
 * busy cursor covers the opening. The rows are built once into a static list on the first lookup.
 * Each row's factory calls defaultInstance for its window type and window name, and
 * openCatalogWindow in the main window looks up a name and calls that factory.
 */
#include "app/window_catalog.h"

#include "approval/bonus_window.h"
#include "approval/reimbursement_window.h"
#include "approval/sign_report_window.h"
#include "charges/bill_type_window.h"
#include "charges/charge_item_window.h"
#include "charges/payment_method_window.h"
#include "charges/receipt_period_window.h"
#include "contracts/contract_type_window.h"
#include "documents/document_type_window.h"
#include "documents/seal_window.h"
#include "organisation/preparer_window.h"
#include "organisation/role_window.h"
#include "organisation/special_rights_window.h"
#include "app/about_window.h"
#include "shell/window_host.h"
#include "subjects/category_window.h"
#include "subjects/subject_editor_window.h"
#include "suppliers/supplier_window.h"
#include "documents/urgency_levels_window.h"
#include "documents/urgency_times_window.h"
#include "offices/housing_nature_window.h"
#include "offices/office_window.h"
#include "vouchers/voucher_format_window.h"
#include "invoicing/parking_identifier_window.h"
#include "invoicing/tax_items_window.h"
#include "invoicing/invoice_server_window.h"
#include "invoicing/url_setting_dialog.h"
#include "invoicing/tax_key_window.h"

#include <QHash>
#include <QList>

namespace app {

using namespace shell;

namespace {

// A row for a built window: its default instance is the window named here.
template <class W>
WindowSpec entry(const QString& menu, const QString& window, OpenMode mode, Hourglass hourglass,
                 bool processEventsFirst = false)
{
    // The window name is captured by value, so the factory stays valid after entry returns; W is
    // fixed per row at compile time, so each row builds its own type.
    return {menu, window, mode, hourglass, processEventsFirst,
            [window] { return defaultInstance<W>(window); }};
}

QList<WindowSpec> buildCatalog()
{
    // Lookup goes by menu name alone, which may differ from the window's name (收费年月性质对应科目设置 opens
    // frm收款年月性质对应科目设置). Three invoicing rows open modal with no busy cursor, 押金项目设置 busies only
    // the main window, and 增票开票项目设置 processes events before building. Menu headers, exit and
    // log-off entries, 联系我们 and 其它模块 have no row, so they open no catalog window. 报销凭证格式设置 has a
    // row, although its menu entry is hidden.
    return {
        entry<charges::frm票据类型设置>(QStringLiteral("票据类型设置"), QStringLiteral("frm票据类型设置"), OpenMode::Child, Hourglass::Screen),
        entry<contracts::frm合同类型设置>(QStringLiteral("合同类型设置"), QStringLiteral("frm合同类型设置"), OpenMode::Child, Hourglass::Screen),
        entry<documents::FrmXZ文件类型及名称设置>(QStringLiteral("文件类型及名称设置"), QStringLiteral("FrmXZ文件类型及名称设置"), OpenMode::Child, Hourglass::Screen),
        entry<documents::frm印章设置>(QStringLiteral("印章设置"), QStringLiteral("frm印章设置"), OpenMode::Child, Hourglass::None),
        entry<subjects::frm会计科目类别设置>(QStringLiteral("会计科目类别设置"), QStringLiteral("frm会计科目类别设置"), OpenMode::Child, Hourglass::None),
        entry<subjects::frm会计科目设置>(QStringLiteral("会计科目设置"), QStringLiteral("frm会计科目设置"), OpenMode::Child, Hourglass::Screen),
        entry<charges::frm收费项目设置>(QStringLiteral("收费项目设置"), QStringLiteral("frm收费项目设置"), OpenMode::Child, Hourglass::Screen),
        entry<charges::frm收费方式设置>(QStringLiteral("收费方式设置"), QStringLiteral("frm收费方式设置"), OpenMode::Child, Hourglass::Screen),
        entry<charges::frm收款年月性质对应科目设置>(QStringLiteral("收费年月性质对应科目设置"), QStringLiteral("frm收款年月性质对应科目设置"), OpenMode::Child, Hourglass::Screen),
        entry<invoicing::frm开票项目设置>(QStringLiteral("增票开票项目设置"), QStringLiteral("frm开票项目设置"), OpenMode::Child, Hourglass::Screen, true),
        entry<vouchers::frm自定义凭证格式>(QStringLiteral("报销凭证格式设置"), QStringLiteral("frm自定义凭证格式"), OpenMode::Child, Hourglass::None),
        entry<offices::frm管理处设置>(QStringLiteral("管理项目设置"), QStringLiteral("frm管理处设置"), OpenMode::Child, Hourglass::Screen),
        entry<offices::frm房屋性质设置>(QStringLiteral("房屋性质设置"), QStringLiteral("frm房屋性质设置"), OpenMode::Child, Hourglass::Screen),
        entry<documents::frm文件紧急程度及处理时限设置>(QStringLiteral("文件紧急程度及处理时限设置"), QStringLiteral("frm文件紧急程度及处理时限设置"), OpenMode::Child, Hourglass::Screen),
        entry<invoicing::frm扫码支付接口设置>(QStringLiteral("扫码支付接口设置"), QStringLiteral("frm扫码支付接口设置"), OpenMode::Child, Hourglass::None),
        entry<invoicing::frm电子发票接口设置>(QStringLiteral("电子发票接口设置"), QStringLiteral("frm电子发票接口设置"), OpenMode::Child, Hourglass::None),
        entry<suppliers::frm供应商设置>(QStringLiteral("供应商设置"), QStringLiteral("frm供应商设置"), OpenMode::Child, Hourglass::Screen),
        entry<invoicing::frm开票服务器及纳税人设置>(QStringLiteral("开票服务器及纳税人设置"), QStringLiteral("frm开票服务器及纳税人设置"), OpenMode::Modal, Hourglass::None),
        entry<invoicing::frm开票部门对应税控钥匙设置>(QStringLiteral("开票部门对应税控钥匙设置"), QStringLiteral("frm开票部门对应税控钥匙设置"), OpenMode::Modal, Hourglass::None),
        entry<invoicing::frm开票部门对应停车场标识设置>(QStringLiteral("开票部门对应停车场标识设置"), QStringLiteral("frm开票部门对应停车场标识设置"), OpenMode::Modal, Hourglass::None),
        entry<charges::frm押金项目设置>(QStringLiteral("押金项目设置"), QStringLiteral("frm押金项目设置"), OpenMode::Child, Hourglass::MainWindowOnly),
        entry<approval::frm签报流程设置>(QStringLiteral("签报流程设置"), QStringLiteral("frm签报流程设置"), OpenMode::Child, Hourglass::Screen),
        entry<approval::frm报销审批路径设置>(QStringLiteral("报销审批路径设置"), QStringLiteral("frm报销审批路径设置"), OpenMode::Child, Hourglass::Screen),
        entry<approval::frm奖金类审批流程设置>(QStringLiteral("奖金类审批流程设置"), QStringLiteral("frm奖金类审批流程设置"), OpenMode::Child, Hourglass::None),
        entry<organisation::frmRole>(QStringLiteral("组策略"), QStringLiteral("frmRole"), OpenMode::Child, Hourglass::Screen),
        entry<organisation::frm专项权限设置>(QStringLiteral("专项权限设置"), QStringLiteral("frm专项权限设置"), OpenMode::TopLevel, Hourglass::Screen),
        entry<organisation::Frm非本部门制单人设置>(QStringLiteral("非本部门制单人设置"), QStringLiteral("Frm非本部门制单人设置"), OpenMode::Child, Hourglass::Screen),
        entry<frmAbout>(QStringLiteral("关于软件"), QStringLiteral("frmAbout"), OpenMode::Child, Hourglass::None),
        // Built but unreached, as designed: no menu entry carries this name, so
        // only openCatalogWindow opens it.
        entry<documents::frm紧急程度时间段设置>(QStringLiteral("紧急程度时间段设置"), QStringLiteral("frm紧急程度时间段设置"), OpenMode::Child, Hourglass::Screen),
    };
}

} // namespace

const WindowSpec* windowSpecForMenu(const QString& menuName)
{
    // Never changed after it is built, so pointers returned into it stay valid for the life of the
    // program.
    static const QList<WindowSpec> specs = buildCatalog();
    // Linear scan with an exact, case-sensitive match on the menu name; the first matching row
    // wins, so a duplicated name would hide later rows.
    for (const WindowSpec& s : specs)
        if (s.menuName == menuName)
            return &s;
    // openCatalogWindow reads nullptr as nothing to open.
    return nullptr;
}

} // namespace app
