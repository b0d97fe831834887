/*
 * Keeps the shown program in shownProgram, apart from the box's own selection, because a text
 * ending in " *" matches no item. The popup takes its tick from that field. A choice goes through
 * itemPicked, which updates the box before it calls onItemPicked.
 */
#include "editor/PresetComboBox.h"

void PresetComboBox::showProgram (int program, bool edited)
{
    // An id that is not in the list gives an empty name, so it clears the box just as 0 does.
    const auto name = getItemText (indexOfItemId (program));
    shownProgram = name.isEmpty() ? 0 : program;

    if (shownProgram != 0 && edited)
        setText (name + " *", juce::dontSendNotification);
    else
        setSelectedId (shownProgram, juce::dontSendNotification);
}

void PresetComboBox::itemPicked (int itemId)
{
    showProgram (itemId, false);
    if (onItemPicked != nullptr)
        onItemPicked (itemId);
}

// The framework's list, with the shown program ticked, whose choice always comes back to itemPicked.
void PresetComboBox::showPopup()
{
    auto menu = *getRootMenu();
    auto* text = textLabel();
    if (menu.getNumItems() == 0 || text == nullptr)
    {
        // Marks the box as closed again; otherwise it would still count as open and ignore the
        // next click.
        hidePopup();
        return;
    }

    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        item.isTicked = item.itemID != 0 && item.itemID == shownProgram;
    }

    auto& look = getLookAndFeel();
    menu.setLookAndFeel (&look);
    const auto options = look.getOptionsForComboBoxPopupMenu (*this, *text)
                             .withInitiallySelectedItem (shownProgram)
                             .withItemThatMustBeVisible (shownProgram);

    // The menu answers later, when the box may be gone, hence the SafePointer. Result 0 means it
    // was dismissed without a choice.
    menu.showMenuAsync (options, [safeBox = juce::Component::SafePointer<PresetComboBox> (this)] (int result)
    {
        if (auto* box = safeBox.getComponent())
        {
            box->hidePopup();
            if (result != 0)
                box->itemPicked (result);
        }
    });
}

juce::Label* PresetComboBox::textLabel() const
{
    for (auto* child : getChildren())
        if (auto* text = dynamic_cast<juce::Label*> (child))
            return text;
    return nullptr;
}
