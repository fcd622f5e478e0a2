/*
 * Picks the frame's shortcuts out of the key table and composes menu item texts.
 */
#include "editor/editor_keys.h"

std::vector<wxAcceleratorEntry> FrameAccelerators()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const EditorKey& key : EDITOR_KEYS)
        if (key.owner == KeyOwner::Frame)
            entries.emplace_back(key.flags, key.keyCode, key.command);
    return entries;
}

wxString ViewMenuLabel(const EditorKey& key)
{
    // The toolkit takes what follows the tab as the shortcut.
    return wxString(key.label) + '\t' + key.keys;
}
