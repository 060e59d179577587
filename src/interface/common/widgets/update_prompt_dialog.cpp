/*
 * Presents the update prompt's dialog as a Prompt with update, later and ignore buttons. Each
 * button closes the prompt and then runs its action. Release notes, when present, follow the text
 * after a blank line, under their label.
 */
#include "common/widgets/update_prompt_dialog.h"

#include "common/widgets/prompt.h"
#include "platform/system_links.h"
#include "platform/update_prompt.h"

namespace {

void presentWithPrompt(const UpdatePrompt::Dialog &dialog)
{
    auto button = [](const QString &text, const std::function<void()> &action) {
        return std::make_shared<PromptButton>(
            text, [action](const PromptButton::Dismiss &dismiss) {
                // Closing comes before the action, so a button whose action is empty only closes
                // the prompt.
                dismiss();
                if (action)
                    action();
            });
    };
    QString content = dialog.text;
    if (!dialog.releaseNotes.isEmpty())
        content += QStringLiteral("\n\n") + dialog.releaseNotesLabel + QLatin1Char('\n') + dialog.releaseNotes;
    // With three buttons, the prompt lays them out in a column.
    Prompt::show({button(dialog.updateText, dialog.update), button(dialog.laterText, dialog.later),
                  button(dialog.ignoreText, dialog.ignore)},
                 dialog.title, content);
}

} // namespace

void installUpdatePromptDialog()
{
    UpdatePrompt::setPresentation(presentWithPrompt, openInSystem);
}
