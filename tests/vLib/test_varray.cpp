/*
 * Exercises the growing array, the array that owns its objects and the array sorted by key. The
 * plain array is checked for growth steps, inclusive range removal and index errors that leave the
 * content alone. Counted elements make ownership visible by counting destructor calls, and ByKey
 * supplies the comparison and key access through which the sorted array places and finds its
 * elements.
 */
#include "vLib/varray.h"
#include "vLib/vstring.h"

#include <gtest/gtest.h>

namespace {

TEST(Array, GrowsByDelta)
{
    vArray<int> array;
    EXPECT_EQ(array.limit(), 10u);
    // Ten elements fill the initial limit, so the eleventh forces one growth step of ten, to 20.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(array.add(i));
    EXPECT_EQ(array.limit(), 20u);
    EXPECT_EQ(array.count(), 11u);
    for (uint32_t i = 0; i < 11; ++i)
        EXPECT_EQ(array.item(i), int(i));
}

TEST(Array, InsertAtCountAppendsAndBeyondFails)
{
    vArray<int> array;
    array.add(1);
    EXPECT_TRUE(array.insert(2, 1));
    EXPECT_FALSE(array.insert(3, 3));
    EXPECT_EQ(array.errorCode(), erIndexRange);
    EXPECT_EQ(array.errorValue(), 3);
    // The recorded assertion holds the condition as source text, so rewording or respacing that
    // check in the array code breaks this match.
    EXPECT_NE(std::string(lastAssertion()).find("check(index<=count,erIndexRange,NULL,"),
              std::string::npos);
    EXPECT_EQ(array.count(), 2u);
}

TEST(Array, InsertRemoveKeepOrder)
{
    vArray<int> array;
    const int values[] = {1, 2, 3, 4, 5};
    // Both ends of a range are included. 1 2 3 4 5 becomes 1 2 9 3 4 5 after the insert, 2 9 3 4 5
    // after removeAt(0), and 2 4 5 once positions 1 to 2 are gone.
    ASSERT_TRUE(array.insertRange(values, 0, 5));
    ASSERT_TRUE(array.insert(9, 2));
    ASSERT_TRUE(array.removeAt(0));
    ASSERT_TRUE(array.removeRange(1, 2));
    ASSERT_EQ(array.count(), 3u);
    EXPECT_EQ(array.item(0), 2);
    EXPECT_EQ(array.item(1), 4);
    EXPECT_EQ(array.item(2), 5);
    EXPECT_TRUE(array.removeRange(2, 1)); // to < from: nothing
    EXPECT_EQ(array.count(), 3u);
}

TEST(Array, IndexErrorsLeaveTheArrayAlone)
{
    vArray<int> array;
    array.add(7);
    EXPECT_FALSE(array.removeAt(1));
    EXPECT_EQ(array.errorCode(), erIndexRange);
    EXPECT_FALSE(array.removeRange(0, 5));
    // The largest index: a bounds check that added one to it would wrap to 0 and let it through.
    EXPECT_FALSE(array.removeAt(uint32_t(-1)));
    EXPECT_EQ(array.count(), 1u);
    EXPECT_EQ(array.item(5), 0); // outside: a zero, never the storage beyond
    EXPECT_EQ(array.item(0), 7);
}

TEST(Array, StorageThatCannotBeHadIsReported)
{
    struct Big {
        char bytes[4096];
    };
    vArray<Big> array(0, 1);
    // Nearly 2^32 elements of 4096 bytes come to almost 16 TiB. The failure must leave limit and
    // storage pointer as they were.
    EXPECT_FALSE(array.setCapacity(0xFFFFFFF0u));
    EXPECT_EQ(array.errorCode(), erInsufMemory);
    EXPECT_EQ(array.limit(), 0u);
    EXPECT_EQ(array.items(), nullptr);
    // Arrays ignore their error state: a later growth that can be had works.
    Big b{};
    EXPECT_TRUE(array.add(b));
    EXPECT_EQ(array.limit(), 1u);
}

TEST(Array, ClearZeroesSlotsAndKeepsStorage)
{
    vArray<int> array(4, 4);
    array.add(5);
    array.clear();
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(array.limit(), 4u);
    EXPECT_EQ(array.items()[0], 0);
}

struct Counted : vObject {
    explicit Counted(int k, int* deaths = nullptr) : key(k), deaths(deaths) {}
    ~Counted() override
    {
        if (deaths)
            ++*deaths;
    }
    int key;
    int* deaths;
};

class ByKey : public vSortedArray {
public:
    int keyCompare(const void* a, const void* b) const override
    {
        const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
        return x < y ? -1 : x > y;
    }
    // Returns the address of the key inside the element, so the key is valid just as long as the
    // element lives.
    const void* keyOf(const vObject* e) const override
    {
        return &static_cast<const Counted*>(e)->key;
    }
};

TEST(ObjectArray, OwnsItsElements)
{
    int deaths = 0;
    {
        vObjectArray array;
        array.add(new Counted(1, &deaths));
        array.add(new Counted(2, &deaths));
        Counted* loose = new Counted(3, &deaths);
        EXPECT_EQ(array.indexOf(loose), -1);
        // The element is destroyed although the array does not hold it, so loose must not be used
        // afterwards.
        array.deleteItem(loose);
        EXPECT_EQ(deaths, 1);
        array.clear();
        EXPECT_EQ(deaths, 3);
        array.add(new Counted(4, &deaths));
    }
    EXPECT_EQ(deaths, 4);
}

TEST(SortedArray, KeepsKeyOrderAndRefusesDuplicates)
{
    ByKey array;
    for (int k : {5, 1, 9, 3, 7})
        ASSERT_TRUE(array.add(new Counted(k)));
    // A refused add does not take ownership: the caller still holds the object and has to delete
    // it.
    Counted* duplicate = new Counted(3);
    EXPECT_FALSE(array.add(duplicate));
    ASSERT_EQ(array.count(), 5u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<Counted*>(array.item(i))->key, int(2 * i + 1));

    // A pointer not held, whose key is: the held element's position.
    EXPECT_EQ(array.indexOf(duplicate), 1);
    delete duplicate;
    Counted absent(4);
    EXPECT_EQ(array.indexOf(&absent), -1);

    uint32_t position = 0;
    const int key = 6;
    // A failed search yields the place where the key would go: 6 belongs between 5 at position 2
    // and 7 at position 3.
    EXPECT_FALSE(array.search(&key, position));
    EXPECT_EQ(position, 3u);
}

TEST(SortedArray, DuplicatesAllowedFindTheFirst)
{
    ByKey array;
    array.allowDuplicates = true;
    Counted* a = new Counted(2);
    Counted* b = new Counted(2);
    array.add(new Counted(1));
    array.add(a);
    array.add(b);
    uint32_t position = 0;
    const int key = 2;
    EXPECT_TRUE(array.search(&key, position));
    EXPECT_EQ(position, 1u);
    // The order among equal keys is left open, but indexOf must tell the two pointers apart
    // instead of reporting the first match for both.
    EXPECT_EQ(array.indexOf(b), int(array.indexOf(a) == 1 ? 2 : 1));
}

} // namespace
