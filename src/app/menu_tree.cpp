/*
 * Holds the designed menu as one static list, plus the names that the permission pass leaves
 * enabled. Each entry carries a control name, a caption, a parent name and a hidden flag. An empty
 * parent marks a top-level entry, and the caption "-" marks a separator. The main window builds
 * its actions from this list in order, then enables or disables them by these names, which also
 * act as window-catalog keys.
 */
#include "app/menu_tree.h"

#include <QSet>

namespace app {

const QList<MenuEntry>& menuEntries()
{
    // Order matters: each child follows its top-level parent, because the menu builder looks up
    // the parent's menu as it goes, and every parent here is top-level. Separator names such as H7
    // or hb20190603 are object names, are never shown, and only need to be unique. Entries whose
    // last field is true are built but hidden, yet they still go through the permission pass. Each
    // name must match the catalog's menu name exactly for the entry to open a window.
    static const QList<MenuEntry> entries = {
        {QStringLiteral("基础信息设置"), QStringLiteral("基础信息设置"), {}, false},
        {QStringLiteral("票据类型设置"), QStringLiteral("票据类型设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("合同类型设置"), QStringLiteral("合同类型设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("文件类型及名称设置"), QStringLiteral("文件类型及名称设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("印章设置"), QStringLiteral("印章设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("H7"), QStringLiteral("-"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("会计科目类别设置"), QStringLiteral("会计科目类别设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("会计科目设置"), QStringLiteral("会计科目设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("收费项目设置"), QStringLiteral("收费项目设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("收费方式设置"), QStringLiteral("收费方式设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("收费年月性质对应科目设置"), QStringLiteral("收费年月性质对应科目设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("增票开票项目设置"), QStringLiteral("增票开票项目设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("报销凭证格式设置"), QStringLiteral("报销凭证格式设置"), QStringLiteral("基础信息设置"), true},
        {QStringLiteral("H8"), QStringLiteral("-"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("管理项目设置"), QStringLiteral("管理项目设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("房屋性质设置"), QStringLiteral("房屋性质设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("H69"), QStringLiteral("-"), QStringLiteral("基础信息设置"), true},
        {QStringLiteral("文件紧急程度及处理时限设置"), QStringLiteral("文件紧急程度及处理时限设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("H201706"), QStringLiteral("-"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("扫码支付接口设置"), QStringLiteral("扫码支付接口设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("电子发票接口设置"), QStringLiteral("电子发票接口设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("H22"), QStringLiteral("-"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("供应商设置"), QStringLiteral("供应商设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("hb20190603"), QStringLiteral("-"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("开票服务器及纳税人设置"), QStringLiteral("开票服务器及纳税人设置"), QStringLiteral("基础信息设置"), true},
        {QStringLiteral("开票部门对应税控钥匙设置"), QStringLiteral("开票部门对应税控钥匙设置"), QStringLiteral("基础信息设置"), true},
        {QStringLiteral("开票部门对应停车场标识设置"), QStringLiteral("开票部门对应停车场标识设置"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("H23"), QStringLiteral("-"), QStringLiteral("基础信息设置"), false},
        {QStringLiteral("押金项目设置"), QStringLiteral("押金项目设置"), QStringLiteral("基础信息设置"), true},
        {QStringLiteral("流程设置"), QStringLiteral("流程设置"), {}, false},
        {QStringLiteral("报销审批路径设置"), QStringLiteral("报销审批路径设置"), QStringLiteral("流程设置"), false},
        {QStringLiteral("签报流程设置"), QStringLiteral("签报流程设置"), QStringLiteral("流程设置"), false},
        {QStringLiteral("奖金类审批流程设置"), QStringLiteral("奖金类审批流程设置"), QStringLiteral("流程设置"), false},
        {QStringLiteral("系统权限设置"), QStringLiteral("系统权限设置"), {}, false},
        {QStringLiteral("组策略"), QStringLiteral("组策略"), QStringLiteral("系统权限设置"), false},
        {QStringLiteral("专项权限设置"), QStringLiteral("专项权限设置"), QStringLiteral("系统权限设置"), false},
        {QStringLiteral("非本部门制单人设置"), QStringLiteral("非本部门制单人设置"), QStringLiteral("系统权限设置"), false},
        {QStringLiteral("其它模块"), QStringLiteral("其它模块"), {}, false},
        {QStringLiteral("退出系统"), QStringLiteral("退出系统"), {}, false},
        {QStringLiteral("退出"), QStringLiteral("退出"), QStringLiteral("退出系统"), false},
        {QStringLiteral("注销"), QStringLiteral("注销"), QStringLiteral("退出系统"), false},
        {QStringLiteral("关于"), QStringLiteral("关于"), {}, false},
        {QStringLiteral("关于软件"), QStringLiteral("关于软件"), QStringLiteral("关于"), false},
        {QStringLiteral("联系我们"), QStringLiteral("联系我们"), QStringLiteral("关于"), false},
    };
    // The function-local static is built once on the first call, with initialisation made
    // thread-safe by the language, and every caller gets the same list back.
    return entries;
}

bool isAlwaysAvailable(const QString& name)
{
    // Covers the log-off, exit, about and 其它模块 entries together with their headers 退出系统 and 关于, so
    // a post with no grants can still log off or leave the program.
    static const QSet<QString> names = {
        QStringLiteral("注销"), QStringLiteral("关于"), QStringLiteral("关于软件"),
        QStringLiteral("联系我们"), QStringLiteral("退出"), QStringLiteral("退出系统"),
        QStringLiteral("其它模块")};
    // Exact, case-sensitive match; separators are not listed, so they return false, and the pass
    // skips them by their caption instead.
    return names.contains(name);
}

} // namespace app
