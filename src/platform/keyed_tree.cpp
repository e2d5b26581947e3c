#include "platform/keyed_tree.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <functional>

namespace platform {

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
// The tick state last reported, so that other changes to a node (text, tag,
// colour) do not read as a tick.
constexpr int kReportedCheckRole = Qt::UserRole + 4;
constexpr int kValueRole = KeyedTree::ValueRole;

// A node that holds its key, tag, value and image itself, and shows the
// picture of its image index from its tree's list: reading them searches no
// role list, and a new node is made with them, no allocation or change
// notice per role, so that a large tree builds at about the speed of its
// query. The text stays in the base item: it makes the item's column count.
class KeyedItem : public QTreeWidgetItem {
public:
    KeyedItem(const QString& key, const QString& text, int image, quint64 serial = 0, const QString& tag = {},
              const QVariant& value = {})
        : QTreeWidgetItem(QTreeWidgetItem::UserType), m_key(key), m_tag(tag), m_value(value), m_image(image),
          m_serial(serial)
    {
        setText(0, text);
    }

    // The node's place in the order of adding.
    quint64 serial() const { return m_serial; }

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case kKeyRole:
                return m_key;
            case kTagRole:
                return m_tag;
            case kImageRole:
                return m_image;
            case kValueRole:
                return m_value;
            case Qt::DecorationRole:
                if (const auto* tree = qobject_cast<const KeyedTree*>(treeWidget()))
                    return tree->imageIcon(m_image);
                return QVariant();
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        if (column == 0 && (role == kKeyRole || role == kTagRole || role == kImageRole || role == kValueRole)) {
            if (role == kKeyRole)
                m_key = value.toString();
            else if (role == kTagRole)
                m_tag = value.toString();
            else if (role == kValueRole)
                m_value = value;
            else
                m_image = value.toInt();
            emitDataChanged();
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

    QTreeWidgetItem* clone() const override
    {
        auto* copy = new KeyedItem(m_key, QString(), m_image, m_serial, m_tag, m_value);
        *static_cast<QTreeWidgetItem*>(copy) = *this;
        for (int i = 0; i < childCount(); ++i)
            copy->addChild(child(i)->clone());
        return copy;
    }

private:
    QString m_key;
    QString m_tag;
    QVariant m_value;
    int m_image = 0;
    quint64 m_serial = 0;
};

} // namespace

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    setImages(standardImages());
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { emit nodeClicked(item); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { emit nodeDoubleClicked(item); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column != 0 || !m_checkBoxes)
            return;
        const bool checked = item->checkState(0) == Qt::Checked;
        const QVariant reported = item->data(0, kReportedCheckRole);
        if (reported.isValid() && reported.toBool() == checked)
            return;
        const bool wasSetting = m_settingCheck;
        m_settingCheck = true;
        item->setData(0, kReportedCheckRole, checked);
        m_settingCheck = wasSetting;
        if (!wasSetting)
            emit nodeChecked(item, checked);
    });
}

QIcon KeyedTree::imageIcon(int image) const
{
    return image > 0 && image < m_images.size() ? m_images.at(image) : QIcon();
}

QList<QIcon> KeyedTree::standardImages()
{
    QStyle* s = QApplication::style();
    return {QIcon(), s->standardIcon(QStyle::SP_DirIcon), s->standardIcon(QStyle::SP_DirOpenIcon),
            s->standardIcon(QStyle::SP_FileIcon), s->standardIcon(QStyle::SP_ComputerIcon),
            s->standardIcon(QStyle::SP_FileDialogDetailedView)};
}

QTreeWidgetItem* KeyedTree::addNode(const QString& parentKey, const QString& key,
                                    const QString& text, int image)
{
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = m_nodes.value(parentKey);
        if (!parent)
            return nullptr;
    }
    return addNode(parent, key, text, image);
}

QTreeWidgetItem* KeyedTree::addNode(QTreeWidgetItem* parent, const QString& key,
                                    const QString& text, int image)
{
    return addNode(parent, key, text, image, QString(), QVariant());
}

QTreeWidgetItem* KeyedTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                                    const QString& tag, const QVariant& value)
{
    // One search of the keys for the check and the entry.
    const qsizetype before = m_nodes.size();
    QTreeWidgetItem*& entry = m_nodes[key];
    if (m_nodes.size() == before)
        return nullptr;
    auto* item = new KeyedItem(key, text, image, ++m_added, tag, value);
    entry = item;
    m_settingCheck = true;
    if (m_checkBoxes) {
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kReportedCheckRole, false);
    }
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_settingCheck = false;
    return item;
}

QTreeWidgetItem* KeyedTree::node(const QString& key) const
{
    return m_nodes.value(key);
}

bool KeyedTree::setKey(QTreeWidgetItem* item, const QString& k)
{
    if (!item || m_nodes.value(key(item)) != item)
        return false;
    if (k == key(item))
        return true;
    if (m_nodes.contains(k))
        return false;
    m_nodes.remove(key(item));
    m_settingCheck = true; // a key change is no tick
    item->setData(0, kKeyRole, k);
    m_settingCheck = false;
    m_nodes.insert(k, item);
    return true;
}

void KeyedTree::forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_nodes.remove(key(item));
}

bool KeyedTree::removeNode(const QString& k)
{
    QTreeWidgetItem* item = m_nodes.value(k);
    if (!item)
        return false;
    forget(item);
    delete item;
    return true;
}

void KeyedTree::clearNodes()
{
    m_nodes.clear();
    clear();
}

QString KeyedTree::key(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QString KeyedTree::tag(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kTagRole).toString() : QString();
}

void KeyedTree::setTag(QTreeWidgetItem* item, const QString& tag)
{
    if (item)
        item->setData(0, kTagRole, tag);
}

int KeyedTree::image(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kImageRole).toInt() : 0;
}

QTreeWidgetItem* KeyedTree::selectedNode() const
{
    // A node that is only current (Qt makes the first node current when the
    // tree takes the focus) is no choice of the user's.
    const QList<QTreeWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? nullptr : sel.first();
}

void KeyedTree::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Moving with the keyboard chooses a node as a click does.
    QTreeWidgetItem* after = currentItem();
    if (after && after != before && after->isSelected())
        emit nodeClicked(after);
}

void KeyedTree::focusInEvent(QFocusEvent* event)
{
    // A tree without a current node would make its first node current as it
    // takes the focus, drawn as if the user had chosen it; it stays without
    // one until the user chooses (the first arrow key reaches the first node).
    if (currentItem()) {
        QTreeWidget::focusInEvent(event);
        return;
    }
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void KeyedTree::selectNode(QTreeWidgetItem* item)
{
    setCurrentItem(item);
    if (item)
        scrollToItem(item);
}

QString KeyedTree::selectedKey() const
{
    return key(selectedNode());
}

bool KeyedTree::isChecked(const QTreeWidgetItem* item)
{
    return item && item->checkState(0) == Qt::Checked;
}

void KeyedTree::setChecked(QTreeWidgetItem* item, bool checked)
{
    if (!item)
        return;
    auto* tree = qobject_cast<KeyedTree*>(item->treeWidget());
    if (tree)
        tree->m_settingCheck = true;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (tree)
        tree->m_settingCheck = false;
}

QList<QTreeWidgetItem*> KeyedTree::nodesInOrder() const
{
    QList<QTreeWidgetItem*> out;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* it) {
        out << it;
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i));
    return out;
}

QList<QTreeWidgetItem*> KeyedTree::nodesInAddedOrder() const
{
    QList<QTreeWidgetItem*> out = nodesInOrder();
    // Every node of the tree came through addNode, so each is a KeyedItem.
    std::stable_sort(out.begin(), out.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return static_cast<const KeyedItem*>(a)->serial() < static_cast<const KeyedItem*>(b)->serial();
    });
    return out;
}

QString KeyedTree::codeOf(const QString& codeNameText)
{
    const int blank = codeNameText.indexOf(QLatin1Char(' '));
    return blank < 0 ? codeNameText : codeNameText.left(blank);
}

QString KeyedTree::nameOf(const QString& codeNameText)
{
    const int blank = codeNameText.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : codeNameText.mid(blank + 1);
}

} // namespace platform
