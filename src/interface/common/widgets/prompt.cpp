/*
 * Builds and tracks the application's prompts. Prompt::show creates a PromptModel, builds one
 * PromptButtonView per descriptor, and opens the model as a ToastLayer popup. The popup's close
 * callback calls markClosed, which emits isOpenChanged and schedules the model's deletion.
 * dismiss() and the buttons close the prompt through its popup id.
 */
#include "prompt.h"

#include "common/overlay/toast_layer.h"
#include "common/ui_utils/theme_utils.h"
#include "i18n/s.h"

#include <QQmlEngine>

#include <algorithm>

PromptModel::PromptModel(PromptButtons buttons, QString title, std::optional<QString> content,
                         PromptDefault defaultButton)
    : m_descriptors(std::move(buttons)), m_title(std::move(title)), m_content(std::move(content))
{
    // C++ ownership keeps the QML engine from deleting the model; markClosed deletes it instead.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    const auto isCancel = [](const auto &button) { return button->isCancel(); };
    const auto begin = m_descriptors.cbegin();
    const auto end = m_descriptors.cend();
    // The first Cancel is taken when Cancel is asked for; otherwise, or if there is none, the
    // first non-Cancel button; failing that, the last button. For [Cancel, Confirm], action gives
    // index 1 and cancel gives 0. For [Cancel] alone, action gives 0.
    auto chosen = defaultButton == PromptDefault::cancel ? std::find_if(begin, end, isCancel) : end;
    if (chosen == end)
        chosen = std::find_if_not(begin, end, isCancel);
    if (chosen == end && begin != end)
        chosen = end - 1;
    // -1 only when there are no buttons.
    m_defaultIndex = chosen == end ? -1 : int(chosen - begin);
}

QList<QObject *> PromptModel::buttonObjects() const
{
    QList<QObject *> out;
    for (auto *b : m_buttons)
        out.append(b);
    return out;
}

void PromptModel::dismiss()
{
    if (m_open)
        ToastLayer::instance().closePopup(m_popupId);
}

void PromptModel::markClosed()
{
    // Guards against a second close, so isOpenChanged and deleteLater happen once.
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT isOpenChanged();
    deleteLater();
}

QString Prompt::viewName()
{
    return QStringLiteral("prompt");
}

PromptModel *Prompt::show(PromptButtons buttons, const QString &title,
                          std::optional<QString> content, PromptDefault defaultButton)
{
    auto *model = new PromptModel(std::move(buttons), title, std::move(content), defaultButton);
    // By id, not through the model: a bound button may dismiss after the model is gone. The
    // buttons exist before the popup, which the drawing may build at once.
    auto id = std::make_shared<int>(0);
    // Every button shares this one dismiss. It reads the id at call time, so it closes whatever
    // popup the id names by then.
    const PromptButton::Dismiss dismiss = [id] { ToastLayer::instance().closePopup(*id); };
    for (const auto &descriptor : model->m_descriptors)
        model->m_buttons.append(descriptor->buildWidget(dismiss, model));

    PopupOptions options;
    options.backgroundColor = QColor::fromRgbF(0, 0, 0, 0.26f);
    options.tapThrough = false;
    options.closeOnBackgroundTap = true;
    options.closeOnPageChange = true;
    options.group = ToastLayer::dialogGroup();

    // The close callback may run after the model is deleted; the guard then makes it do nothing.
    QPointer<PromptModel> guard = model;
    *id = ToastLayer::instance().showPopup(
        {QUrl(), {{QStringLiteral("model"), QVariant::fromValue<QObject *>(model)}}, nullptr, viewName()},
        options, [guard] {
            if (guard)
                guard->markClosed();
        });
    // Kept so that dismiss() can close the popup through the model.
    model->m_popupId = *id;
    return model;
}

PromptButtons Prompt::confirmButtons(std::shared_ptr<const PromptButton> confirm)
{
    // Cancel comes first, then the confirm button; with two buttons the prompt lays them in a row.
    return {PromptButton::cancel(cancelColor()), std::move(confirm)};
}

QString Prompt::confirmText()
{
    return S::current().confirm();
}

QColor Prompt::cancelColor()
{
    return ThemeUtils::greyColor(600);
}

QColor Prompt::confirmColor()
{
    return ThemeUtils::colorC2();
}
