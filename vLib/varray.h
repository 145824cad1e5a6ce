// vArray: a growable array of plain elements; vObjectArray owns vObject elements;
// vSortedArray keeps them in key order with binary search.
#pragma once

#include "vLib/vobject.h"

#include <cstring>
#include <type_traits>

template <class T>
class vArray : public vObject {
    static_assert(std::is_trivially_copyable_v<T>, "vArray moves its elements as bytes");

public:
    vArray() : vArray(10, 10) {}
    vArray(uint32_t limit, uint32_t delta) : delta_(delta)
    {
        if (limit > 0 && reserveZeroed(limit))
            limit_ = limit;
    }
    vArray(const vArray&) = delete;
    vArray& operator=(const vArray&) = delete;
    ~vArray() override { setCapacity(0); }

    // Resizes the storage to n slots (0 releases it); count is not changed.
    virtual bool setCapacity(uint32_t n)
    {
        if (n == limit_)
            return true;
        if (n == 0) {
            items_ = static_cast<T*>(resizeMemory(items_, 0));
            limit_ = 0;
            return true;
        }
        const size_t bytes = size_t(n) * sizeof(T);
        T* items = static_cast<T*>(resizeMemory(items_, bytes));
        if (!vCHECK(*this, items!=NULL, erInsufMemory, NULL, int32_t(bytes)))
            return false;
        items_ = items;
        limit_ = n;
        return true;
    }
    virtual bool add(const T& e) { return insert(e, count_); }

    bool insert(const T& e, uint32_t index)
    {
        const uint32_t count = count_;
        if (!vCHECK(*this, index<=count, erIndexRange, NULL, int32_t(index)))
            return false;
        if (count_ >= limit_) {
            const T copy = e; // e may live in the storage that moves
            if (!setCapacity(limit_ + (delta_ ? delta_ : 1)))
                return false;
            return place(&copy, index, 1);
        }
        return place(&e, index, 1);
    }

    bool insertRange(const T* source, uint32_t index, uint32_t n)
    {
        const uint32_t count = count_;
        if (!vCHECK(*this, index<=count, erIndexRange, NULL, int32_t(index)))
            return false;
        if (n == 0)
            return true;
        if (uint64_t(count_) + n > limit_) {
            const bool inside = source >= items_ && source < items_ + limit_;
            const size_t offset = inside ? size_t(source - items_) : 0;
            const uint32_t step = delta_ > count_ + n ? delta_ : count_ + n;
            if (!setCapacity(limit_ + step))
                return false;
            if (inside)
                source = items_ + offset;
        }
        return place(source, index, n);
    }

    bool removeAt(uint32_t index)
    {
        const uint32_t count = count_;
        if (!vCHECK(*this, index<count, erIndexRange, NULL, int32_t(index)))
            return false;
        std::memmove(items_ + index, items_ + index + 1, (count_ - index - 1) * sizeof(T));
        --count_;
        return true;
    }

    // Removes from..to inclusive; nothing when to < from.
    bool removeRange(uint32_t from, uint32_t to)
    {
        if (to < from)
            return true;
        if (from >= count_ || to >= count_) {
            check(false, erIndexRange, nullptr, int32_t(from));
            assertionFailed("check( (from<count) && (to<count),erIndexRange,NULL,from)",
                            __FILE__, __LINE__);
            return false;
        }
        std::memmove(items_ + from, items_ + to + 1, (count_ - to - 1) * sizeof(T));
        count_ -= to - from + 1;
        return true;
    }

    // Empties the array and zero-fills every slot; the storage stays.
    void clear()
    {
        if (items_)
            std::memset(static_cast<void*>(items_), 0, size_t(limit_) * sizeof(T));
        count_ = 0;
    }

    // The element at index; outside the array a zeroed element that is not in the storage.
    T& item(uint32_t index)
    {
        const uint32_t count = count_;
        if (!vASSERT(index<count)) {
            static T outside;
            outside = T();
            return outside;
        }
        return items_[index];
    }
    const T& item(uint32_t index) const { return const_cast<vArray*>(this)->item(index); }

    uint32_t count() const { return count_; }
    uint32_t limit() const { return limit_; }
    uint32_t delta() const { return delta_; }
    T* items() { return items_; }
    const T* items() const { return items_; }

protected:
    // Storage written directly (vString's terminator handling) must keep count in step.
    void setCount(uint32_t n) { count_ = n; }

private:
    bool reserveZeroed(uint32_t n)
    {
        const size_t bytes = size_t(n) * sizeof(T);
        T* items = static_cast<T*>(allocMemory(bytes));
        if (!vCHECK(*this, items!=NULL, erInsufMemory, NULL, int32_t(bytes)))
            return false;
        items_ = items;
        std::memset(static_cast<void*>(items_), 0, bytes);
        return true;
    }
    bool place(const T* source, uint32_t index, uint32_t n)
    {
        std::memmove(items_ + index + n, items_ + index, (count_ - index) * sizeof(T));
        std::memmove(items_ + index, source, n * sizeof(T));
        count_ += n;
        return true;
    }

    uint32_t limit_ = 0;
    uint32_t count_ = 0;
    uint32_t delta_ = 10;
    T* items_ = nullptr;
};

// An array that owns its elements: clear and destruction destroy them.
class vObjectArray : public vArray<vObject*> {
public:
    vObjectArray() = default;
    vObjectArray(uint32_t limit, uint32_t delta) : vArray(limit, delta) {}
    ~vObjectArray() override;

    // Destroys e (none is ignored); the array is not changed.
    virtual void deleteItem(vObject* e);
    virtual vObject* item(uint32_t index) const;
    // Position of the first element that is the pointer e, or -1.
    virtual int32_t indexOf(const vObject* e) const;

    // Destroys every element in index order, then empties the array.
    void clear();
    bool write(vStream& stream) override;
    bool read(vStream& stream) override;
};

// An owning array kept in ascending key order.
class vSortedArray : public vObjectArray {
public:
    vSortedArray() = default;
    vSortedArray(uint32_t limit, uint32_t delta) : vObjectArray(limit, delta) {}

    // Inserts e at its key's place; refuses it (false, the caller still owns e) when its
    // key is present and duplicates are not allowed.
    bool add(vObject* const& e) override;
    int32_t indexOf(const vObject* e) const override;
    virtual int keyCompare(const void* keyA, const void* keyB) const = 0;
    virtual const void* keyOf(const vObject* e) const = 0;

    // Binary search; position receives the insertion position of key.
    bool search(const void* key, uint32_t& position) const;

    bool allowDuplicates = false;
};
