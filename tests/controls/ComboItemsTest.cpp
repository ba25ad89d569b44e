/*
 * Tests the entry list and its selection, ComboItems, on their own: beyond the standard library
 * only gtest and the control's header are used, so no platform is started and no window exists.
 */
#include "platform/controls/ComboBoxControl.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using platform::ComboItems;

ComboItems Three()
{
    ComboItems items;
    for (std::uintptr_t data : { 10u, 20u, 30u }) items.Add({ data, {} });
    return items;
}

TEST(ComboItems, TheSelectionFollowsItsEntryThroughInsertsAndRemovals)
{
    ComboItems items = Three();
    ASSERT_TRUE(items.Select(1));
    // The data goes from 10 20 30 to 5 10 20 30 and back, and the index of the selected 20 goes 1,
    // 2, 1 along with it.
    EXPECT_EQ(items.Insert(0, { 5, {} }), 0);
    EXPECT_EQ(items.Selection(), 2);
    EXPECT_EQ(items.At(2).data, 20u);
    EXPECT_EQ(items.Remove(0), 3);
    EXPECT_EQ(items.Selection(), 1);
    EXPECT_EQ(items.Remove(2), 2);  // after it: no change
    EXPECT_EQ(items.Selection(), 1);
    EXPECT_EQ(items.Remove(1), 1);  // the selected entry itself
    EXPECT_EQ(items.Selection(), -1);
}

TEST(ComboItems, OutOfRangeIsRefused)
{
    ComboItems items = Three();
    items.Select(2);
    // A refused Select also drops the old selection of 2; a caller cannot keep it by passing a bad
    // index.
    EXPECT_FALSE(items.Select(3));
    EXPECT_EQ(items.Selection(), -1);  // as CB_SETCURSEL: nothing selected
    EXPECT_FALSE(items.Select(-1));
    EXPECT_EQ(items.Insert(4, { 1, {} }), -1);
    EXPECT_EQ(items.Insert(-1, { 40, {} }), 3);  // -1: at the end
    EXPECT_EQ(items.Remove(4), -1);
    char buffer[8] = {};
    EXPECT_EQ(items.CopyEntry(4, buffer, false), -1);
    EXPECT_EQ(items.EntryLength(-1, false), -1);
}

TEST(ComboItems, EntriesCopyTheirDataOrTheirText)
{
    ComboItems items;
    items.Add({ 0x00382210u, {} });
    items.Add({ 0, "Lines" });
    std::uint32_t data = 0;
    EXPECT_EQ(items.CopyEntry(0, reinterpret_cast<char*>(&data), false), 4);
    EXPECT_EQ(data, 0x00382210u);
    EXPECT_EQ(items.EntryLength(0, false), 4);
    char text[8] = "xxxxxxx";
    EXPECT_EQ(items.CopyEntry(1, text, true), 5);
    // The comparison needs the terminator that CopyEntry writes after the five letters, over the x
    // filling.
    EXPECT_STREQ(text, "Lines");
    EXPECT_EQ(items.EntryLength(1, true), 5);
}

}  // namespace
