#pragma once
// What the supplier register's host and its four tab panels share: the
// supplier the tabs after the first show and their boxes. A tab after the
// first follows the supplier shown: loaded from the list, it shows what was
// read with it; saved on the first tab, only its code and name change; none,
// it empties its boxes.

#include "platform/date_text.h"
#include "shell/input_boxes.h"
#include "shell/panel.h"
#include "suppliers/supplier_records.h"
#include "suppliers/supplier_tab_records.h"

#include <QLineEdit>

#include <optional>

namespace suppliers {

struct SupplierShown {
    Supplier supplier;
    // What was read with the supplier when it was loaded from the list;
    // none when only its code and name changed (a save on the first tab).
    std::optional<SupplierTabs> tabs;
};
using SupplierContext = shell::PanelContext<SupplierShown>;

namespace supplier_register {

inline QString dateFormatMessage()
{
    return QStringLiteral("请输入正确的日期格式！如：2009-01-01");
}

// A box's text as the register stores it: leading and trailing blanks removed.
inline QString trimmed(const QString& text)
{
    return shell::applyTrim(text, shell::Trim::Blanks);
}

} // namespace supplier_register

// A tab after the first: it follows the supplier shown, whose code and name
// stand in its two locked boxes. What is the register's own here is what a
// tab shows of the supplier; following the context is shell::FollowingPanel's.
class SupplierTab : public shell::FollowingPanel<SupplierShown> {
public:
    using shell::FollowingPanel<SupplierShown>::FollowingPanel;

    // The supplier whose code and name the tab shows, or none.
    const std::optional<SupplierShown>& supplierShown() const { return followed(); }

protected:
    void recordShown(const SupplierShown& s) override
    {
        if (s.tabs)
            clearTab();
        showSupplierBoxes(s);
        if (s.tabs) {
            m_readFor = s.supplier.id;
            fillTab(*s.tabs);
        } else if (s.supplier.id != m_readFor) {
            m_readFor = s.supplier.id;
            newSupplier();
        }
    }
    // None shown (also where the read of the supplier clicked failed):
    // nothing of the supplier shown before may stay to be written.
    void noneShown() override
    {
        clearTab();
        m_readFor = 0;
        noSupplier();
        if (m_codeBox && m_nameBox) {
            m_codeBox->clear();
            m_nameBox->clear();
        }
    }
    // Saved on the first tab: only the code and name change.
    void recordAmended(const SupplierShown& s) override { showSupplierBoxes(s); }
    void enteringChanged(bool entering) override { supplierEntering(entering); }

    // The two locked boxes the supplier's code and name stand in.
    void setSupplierBoxes(QLineEdit* code, QLineEdit* name)
    {
        m_codeBox = code;
        m_nameBox = name;
    }
    // The tab's part of emptying the tabs: its edit boxes (and ticks); lists
    // and modes stay as they are.
    virtual void clearTab() = 0;
    // What was read with a supplier loaded from the list.
    virtual void fillTab(const SupplierTabs& tabs) = 0;
    // A supplier just stored on the first tab that is not the one whose tabs
    // were read: it has nothing of its own yet.
    virtual void newSupplier() {}
    // No supplier shown: the tab's lists of the one shown before go.
    virtual void noSupplier() {}
    // The first tab began (or ended) typing a new supplier.
    virtual void supplierEntering(bool entering) { Q_UNUSED(entering); }

private:
    void showSupplierBoxes(const SupplierShown& s)
    {
        if (m_codeBox && m_nameBox) {
            m_codeBox->setText(s.supplier.code);
            m_nameBox->setText(s.supplier.name);
        }
    }

    QLineEdit* m_codeBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    qint64 m_readFor = 0; // the supplier whose tabs were read last
};

} // namespace suppliers
