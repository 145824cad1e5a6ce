/*
 * Keeps up to two handlers per command number in one table, and answers both the request to run a
 * command and the question of its state from there.
 */
#include "framework/ccmdtarget.h"

#include <utility>

CCmdTarget::~CCmdTarget() = default;

bool CCmdTarget::OnCmdMsg(uint32_t id, CCmdUI* ui)
{
    const auto found = entries_.find(id);
    if (found == entries_.end())
        return false;
    const Entry& entry = found->second;
    if (ui) {
        if (entry.update) {
            entry.update(*ui);
            return true;
        }
        if (!entry.command)
            return false;
        // CCmdUI starts disabled, so a command without an update handler has to be enabled here.
        ui->Enable(true);
        return true;
    }
    if (!entry.command)
        return false;
    // The handler may replace entries of this target; run a copy.
    const std::function<void()> command = entry.command;
    command();
    return true;
}

void CCmdTarget::onCommand(uint32_t id, std::function<void()> handler)
{
    // Creates the entry when missing, so the two handlers can be registered in either order.
    entries_[id].command = std::move(handler);
}

void CCmdTarget::onUpdateCommandUI(uint32_t id, std::function<void(CCmdUI&)> handler)
{
    entries_[id].update = std::move(handler);
}
