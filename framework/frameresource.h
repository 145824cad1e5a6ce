// The resources a frame is loaded with: menu, accelerator table, toolbar, status-bar
// indicators and icon. Texts are the program's (ASCII, menu texts marked for translation in the
// context "Menu"); prompts and tooltips come from the string table entry with the command's number.
#pragma once

#include <QKeyCombination>

#include <cstdint>
#include <span>

struct MenuItem {
    const char* text; // null for a separator; "\t" separates the key hint
    uint32_t command;
};

struct MenuPopup {
    const char* text;
    std::span<const MenuItem> items;
};

struct Accelerator {
    QKeyCombination keys;
    uint32_t command;
};

struct ToolbarButton {
    uint32_t command; // ID_SEPARATOR for a separator
    const char* icon; // resource path of the button's image
};

struct FrameResource {
    std::span<const MenuPopup> menu;
    std::span<const Accelerator> accelerators;
    std::span<const ToolbarButton> toolbar;
    std::span<const uint32_t> indicators;
    const char* icon;
};
