// CCmdTarget: an object that handles commands by number, and CCmdUI, the state a command's
// update handler sets for its menu item, toolbar button and accelerators.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

class CCmdUI {
public:
    void Enable(bool on = true) { enabled_ = on; }
    void SetCheck(bool on) { checked_ = on ? 1 : 0; }
    // The text of the command's menu item (the key hint stays), or of its status-bar pane.
    void SetText(const QString& text) { text_ = text; }

    bool isEnabled() const { return enabled_; }
    // -1 while no handler set a check state.
    int checkState() const { return checked_; }
    // Empty while no handler set a text.
    const std::optional<QString>& text() const { return text_; }

private:
    bool enabled_ = false;
    int checked_ = -1;
    std::optional<QString> text_;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget();

    // Without ui: runs the command's handler. With ui: runs its update handler, or enables the
    // command when only a command handler exists. False when this target knows the command not.
    virtual bool OnCmdMsg(uint32_t id, CCmdUI* ui);

protected:
    void onCommand(uint32_t id, std::function<void()> handler);
    void onUpdateCommandUI(uint32_t id, std::function<void(CCmdUI&)> handler);

private:
    struct Entry {
        std::function<void()> command;
        std::function<void(CCmdUI&)> update;
    };
    std::unordered_map<uint32_t, Entry> entries_;
};
