#pragma once
// The department-and-post picker of the step editors: the department tree
// (DepartmentTreeLoader, built with the one tree builder), dropped down beside
// the department box or always shown, and the posts of the department picked,
// with their holders, offered under its node in the tree, in a drop-down list
// box or in a list. It takes over the member window's own controls, which
// keep their design names and places; what each member's design does
// differently (which click picks, where the posts stand, which posts, their
// text, where a drop-down opens) is its Rules.
//
// What is picked is data: department and post codes come from node keys and
// item data, names and holders with them, never out of a text shown. Only in
// a box the user may type into does a typed text stand for a code: its first
// word, white space around the text passed over.
//
// An editor binds the two boxes once, to the approver post of the records it
// shows and reads (bind, below): its one way of showing, reading and
// clearing a department and post.

#include "organisation/department_records.h"
#include "organisation/department_tree_loader.h"
#include "shell/box_bindings.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidgetItem;
class QWidget;

namespace organisation {

// A post as a picker offers it: the approver post of the route steps.
using PickedPost = ApproverPost;

class DepartmentPostPicker {
public:
    // Where a department's posts are offered.
    enum class Posts {
        UnderDepartments, // in the tree, read at the department's first click;
                          // a double-click on a post picks it with its department
        InComboBox,       // in a drop-down list box, when a department is picked
        InList,           // in a list (dropped down or always shown), likewise
    };

    struct Controls {
        platform::KeyedTree* tree = nullptr;
        QAbstractButton* treeButton = nullptr; // drops the tree down; none: always shown
        QLineEdit* departmentBox = nullptr;    // none: the tree's click only lists the posts
        QComboBox* postComboBox = nullptr;
        QListWidget* postList = nullptr;
        QAbstractButton* listButton = nullptr; // drops the list down; none: always shown
        QLineEdit* postBox = nullptr;          // shows the post picked from the list or the tree
        // Further trees the same department nodes go into (a check tree of the window).
        QList<platform::KeyedTree*> alsoFilled = {};
    };

    struct Rules {
        DepartmentTreeSettings tree;
        Posts posts = Posts::InComboBox;
        // A department is picked by a double-click on the node selected,
        // rather than by a click (or the keys reaching the node).
        bool pickOnDoubleClick = false;
        // The department box, the post box and an editable post combo box may
        // be typed into.
        bool typed = false;
        // The posts offered follow each change of the department box's text,
        // typed or picked (else each pick).
        bool postsFollowBox = false;
        // A list box just filled chooses its first post (else none).
        bool firstPostChosen = false;
        // A drop-down shown selects the entry whose text its box shows.
        bool selectsBoxText = false;
        // A department's posts, as the member's records read them.
        std::function<QList<PickedPost>(const QString& departmentCode)> postsOf;
        // The posts offered for a record shown in the bound boxes (none:
        // postsOf): a member may offer those it read last.
        std::function<QList<PickedPost>(const QString& departmentCode)> postsOfShown;
        // A clear of the bound boxes also closes the drop-downs and takes the
        // posts offered away, the list box disabled until a department is
        // picked (else they stay, none chosen).
        bool clearTakesPosts = false;
        // The text of a post in the list box or list.
        std::function<QString(const PickedPost&)> postText;
        // Places a drop-down beside its box: at the load and before each
        // drop-down (none: it opens where the form put it).
        std::function<void(QWidget* dropDown, QWidget* box)> place;
        // Runs a read the picker makes for a click, under the member's error report.
        std::function<void(const std::function<void()>&)> guarded;
    };

    DepartmentPostPicker(Controls controls, Rules rules);
    DepartmentPostPicker(const DepartmentPostPicker&) = delete;
    DepartmentPostPicker& operator=(const DepartmentPostPicker&) = delete;

    // Reads the departments into the tree (drop-downs placed and hidden
    // first); a failure throws, to the member's report.
    void load();

    // ---- The member's design handlers forward here (the member connects
    // its controls to its handlers, named after the design).
    void toggleTree();
    void toggleList();
    void nodeClicked(QTreeWidgetItem* node);
    void nodeDoubleClicked();
    void listClicked();
    // The department box's text changed (posts that follow the box).
    void departmentBoxChanged();

    // Offers the posts of a department (its code); a failure throws.
    void listPosts(const QString& departmentCode);
    // Chooses the offered post of that code in the list box or list, when
    // there is one.
    bool choosePost(const QString& postCode);

    // A stored step's department and post in the boxes, with their codes.
    void showDepartment(const QString& text, const QString& code, const QString& name = {});
    void showPost(const QString& text, const PickedPost& post);
    // Empties a box (the list box: nothing chosen), forgetting what was
    // picked; the posts offered stay.
    void clearDepartment();
    void clearPost();
    // Takes the posts offered away: the list box or list empty, nothing chosen.
    void clearPosts();
    void clear()
    {
        clearDepartment();
        clearPost();
    }
    void hideDropDowns();

    // ---- Bound to an editor's boxes.
    // The texts the two boxes show a record's post with.
    struct PostTexts {
        std::function<QString(const ApproverPost&)> department;
        std::function<QString(const ApproverPost&)> post;
    };
    template <class T>
    struct Bound {
        typename shell::BoxBindings<T>::Box& department;
        typename shell::BoxBindings<T>::Box& post;
    };
    // Binds the department box and the post box (the line box, else the list
    // box) to the approver post of the records an editor shows and reads: the
    // record itself (T derives from ApproverPost), or its member `post`. A
    // record shown replaces what was picked, its codes and names kept as data
    // beside its texts; where the post is an entry of a list box the user
    // cannot type into, its department's posts are offered (postsOfShown)
    // and its own chosen where it is among them. A read takes the codes
    // picked (or typed, where the boxes may be typed into) with their names;
    // a clear forgets the pick (clearTakesPosts: and the posts offered).
    // Returns the two boxes, for the editor's checks on them.
    template <class T>
    Bound<T> bind(shell::BoxBindings<T>& boxes, PostTexts texts)
    {
        static_assert(std::is_base_of_v<ApproverPost, T>, "a record that is no ApproverPost names its member");
        return bindAt(boxes, std::move(texts), [](auto& r) -> auto& { return postIn(r); });
    }
    template <class T>
    Bound<T> bind(shell::BoxBindings<T>& boxes, ApproverPost T::*post, PostTexts texts)
    {
        return bindAt(boxes, std::move(texts), [post](auto& r) -> auto& { return r.*post; });
    }

    // ---- What is picked.
    QString departmentCode() const;
    QString departmentName() const;
    QString postCode() const;
    // The post picked or shown as offered, with its names and holder; none
    // for a typed code or nothing picked.
    std::optional<PickedPost> post() const;

    // What a list entry carries.
    static PickedPost postOf(const QListWidgetItem* item);
    static void setPost(QListWidgetItem* item, const PickedPost& post);
    // Places a drop-down with its left edge at the box's and its bottom
    // gapTwips above the box's top.
    static void placeAbove(QWidget* dropDown, const QWidget* box, int gapTwips);

private:
    template <class R>
    static auto& postIn(R& r)
    {
        return static_cast<std::conditional_t<std::is_const_v<R>, const ApproverPost, ApproverPost>&>(r);
    }
    template <class T, class At>
    Bound<T> bindAt(shell::BoxBindings<T>& boxes, PostTexts texts, At at)
    {
        auto& department =
            boxes.bind(m_controls.departmentBox, {}, [this, at](T& r, const QVariant&) { readDepartment(at(r)); })
                .shownBy([this, at, texts](const T& r) { showBound(at(r), texts); }, [this] { clearDepartment(); });
        const auto read = [this, at](T& r, const QVariant&) { readPost(at(r)); };
        auto& post = m_controls.postBox ? boxes.bind(m_controls.postBox, {}, read)
                                        : boxes.bind(m_controls.postComboBox, {}, read);
        // The department's show showed the post too.
        post.shownBy([](const T&) {}, [this] { clearBoundPost(); });
        return {department, post};
    }
    // The bound boxes' show, clear and reads: compiled once, not per record type.
    void showBound(const ApproverPost& post, const PostTexts& texts);
    void clearBoundPost();
    void readDepartment(ApproverPost& post) const;
    void readPost(ApproverPost& post) const;

    bool dropsDown(QWidget* popup) const;
    void toggle(QWidget* popup, QWidget* box);
    void selectBoxText(QWidget* popup, const QString& text);
    void pickDepartment(QTreeWidgetItem* node);
    void offerPosts(const QString& departmentCode,
                    const std::function<QList<PickedPost>(const QString&)>& postsOf);
    void run(const std::function<void()>& fn) const;

    Controls m_controls;
    Rules m_rules;
    DepartmentTreeLoader m_loader;
    QString m_departmentCode;          // of the department shown in the box
    QString m_departmentName;
    QString m_departmentText;          // the text it was shown with
    std::optional<PickedPost> m_post;  // the post shown in the box (or combo box)
    QString m_postText;
    bool m_showingBoxText = false;     // a drop-down selecting what its box shows
};

} // namespace organisation
