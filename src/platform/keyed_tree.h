#pragma once
// The one tree control of the program: nodes addressed by text keys ("$"
// & department code, "G" & post code, ...), each with a tag text and an image
// index, as every settings window's trees need. Keys are unique per tree.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace platform {

class KeyedTree : public QTreeWidget {
    Q_OBJECT
public:
    // A value of the caller's own that a node keeps beside its key, tag and
    // image, in the node itself: set on many nodes (buildTree's
    // TreeRules::dataRole), it costs no role list per node.
    static constexpr int ValueRole = Qt::UserRole + 5;

    explicit KeyedTree(QWidget* parent = nullptr);

    // Adds a node under the node keyed parentKey (a root when parentKey is
    // empty). Returns nullptr, adding nothing, when the key is taken or the
    // parent key is unknown.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text,
                             int image = 0);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             int image = 0);
    // With its tag and its value (ValueRole) as it is made.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                             const QString& tag, const QVariant& value);
    QTreeWidgetItem* node(const QString& key) const;
    bool contains(const QString& key) const { return m_nodes.contains(key); }
    int nodeCount() const { return int(m_nodes.size()); }
    // Room for n nodes in all, before a large tree is built.
    void reserve(int n) { m_nodes.reserve(n); }
    // Gives a node another key; false (nothing changed) when the key is taken.
    bool setKey(QTreeWidgetItem* item, const QString& key);
    // Removes a node with its whole subtree.
    bool removeNode(const QString& key);
    void clearNodes();

    static QString key(const QTreeWidgetItem* item);
    static QString tag(const QTreeWidgetItem* item);
    static void setTag(QTreeWidgetItem* item, const QString& tag);
    static int image(const QTreeWidgetItem* item);

    QTreeWidgetItem* selectedNode() const;
    void selectNode(QTreeWidgetItem* item);
    QString selectedKey() const;

    // Tick boxes on every node (off by default).
    void setCheckBoxes(bool on) { m_checkBoxes = on; }
    bool checkBoxes() const { return m_checkBoxes; }
    static bool isChecked(const QTreeWidgetItem* item);
    static void setChecked(QTreeWidgetItem* item, bool checked);

    // Images by index; index 0 or an unknown index shows no icon.
    void setImages(const QList<QIcon>& icons) { m_images = icons; }
    // The picture a node of that image index shows.
    QIcon imageIcon(int image) const;
    static QList<QIcon> standardImages();

    // Nodes in display order, depth first.
    QList<QTreeWidgetItem*> nodesInOrder() const;
    // Nodes in the order they were added (a node added later under an
    // earlier parent comes after every node added before it).
    QList<QTreeWidgetItem*> nodesInAddedOrder() const;

    // The code of a "code name" text: the text before the first blank.
    static QString codeOf(const QString& codeNameText);
    // The name of a "code name" text: the text after the first blank.
    static QString nameOf(const QString& codeNameText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

signals:
    // A node was clicked, or reached with the keyboard.
    void nodeClicked(QTreeWidgetItem* item);
    void nodeChecked(QTreeWidgetItem* item, bool checked);
    void nodeDoubleClicked(QTreeWidgetItem* item);

private:
    void forget(QTreeWidgetItem* item);

    QHash<QString, QTreeWidgetItem*> m_nodes;
    QList<QIcon> m_images;
    bool m_checkBoxes = false;
    bool m_settingCheck = false;
    quint64 m_added = 0; // nodes added so far, for nodesInAddedOrder
};

} // namespace platform
