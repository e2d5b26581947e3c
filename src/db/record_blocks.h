#pragma once
// Records gathered one by one into a list without the list's growth code
// for each record type: they wait in blocks that never move, compiled once
// (table.cpp) and knowing a type only by its size and three small functions,
// and go into a list made at their number, once, at the end. A large read
// thus never holds two copies of its records, and a records file compiles
// only the small functions of its own types.

#include <QList>

#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace db {

namespace detail {

// How the compiled reader makes, moves and lets go of the records of one
// type, which it knows only by their size.
struct RecordOps {
    size_t size;
    void (*make)(void* at);
    // Moves the record at from into the raw memory at to; from is left destroyed.
    void (*moveOut)(void* from, void* to) noexcept;
    void (*destroy)(void* at) noexcept;
};

template <typename T>
inline constexpr RecordOps recordOps{
    sizeof(T),
    [](void* at) {
        if constexpr (std::is_default_constructible_v<T>)
            new (at) T{};
    },
    [](void* from, void* to) noexcept {
        T* f = static_cast<T*>(from);
        new (to) T(std::move(*f));
        f->~T();
    },
    [](void* at) noexcept { static_cast<T*>(at)->~T(); },
};

// Records read and not yet in their list, in blocks that double in size and
// never move: each record is made where it stays until moveTo moves it into
// the list's memory, once, and each block goes as soon as it is emptied.
class RecordBlocks {
public:
    explicit RecordBlocks(const RecordOps& ops);
    RecordBlocks(const RecordBlocks&) = delete;
    RecordBlocks& operator=(const RecordBlocks&) = delete;
    ~RecordBlocks();

    // A record made empty at the end and filled by fill(void* record); one
    // whose fill throws is not kept. (Used by the compiled reader alone.)
    template <typename Fill>
    void add(Fill fill);
    // Room for one more record at the end, and the record made there counted.
    void* place();
    void placed();
    qsizetype count() const { return m_count; }
    // Every record, in order, moved into the raw memory at to, which has room
    // for count() of them.
    void moveTo(void* to);

private:
    struct Block {
        unsigned char* records = nullptr;
        qsizetype capacity = 0;
        qsizetype count = 0;
    };
    void grow();
    void clear();

    const RecordOps& m_ops;
    std::vector<Block> m_blocks;
    qsizetype m_count = 0;
};

// A list that takes over the records read: its memory allocated once, at
// their number, and each record moved into it without the list's growth.
template <typename T>
QList<T> listOf(RecordBlocks& read)
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    const qsizetype n = read.count();
    if (n == 0)
        return {};
    QArrayDataPointer<T> d(QTypedArrayData<T>::allocate(n));
    Q_CHECK_PTR(d.data());
    read.moveTo(d.data());
    d.size = n;
    return QList<T>(std::move(d));
}
} // namespace detail

// A list of T made one record at a time (db::readAll, a records file's own
// reading loop), built at the end by take().
template <typename T>
class ListBuilder {
public:
    ListBuilder() : m_blocks(detail::recordOps<T>) {}

    template <typename... Args>
    void add(Args&&... args)
    {
        new (m_blocks.place()) T{std::forward<Args>(args)...};
        m_blocks.placed();
    }
    QList<T> take() { return detail::listOf<T>(m_blocks); }

private:
    detail::RecordBlocks m_blocks;
};

} // namespace db
