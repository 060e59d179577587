/*
 * Runs three kinds of overlay entries: toasts, loading overlays and popups. Each kind is kept as a
 * list of records and mirrored into its own OverlayEntryModel for QML. All three draw ids from one
 * counter, so an id names a single entry across kinds. Toasts and popups with a positive duration
 * close through a single-shot timer owned by the layer. Loading overlays stay until closed, and
 * while any is open an application-wide event filter swallows key and input-method events. Popups
 * can be grouped, anchored, confined to a column and closed by expiry, background tap, page change
 * or back.
 */
#include "toast_layer.h"

#include "overlay_entry_model.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QWindow>

PopupOptions PopupOptions::attachedCard(const QRectF &anchor)
{
    PopupOptions options;
    // A light dimming behind the card, black at 12% opacity.
    options.backgroundColor = QColor::fromRgbF(0, 0, 0, 0.12f);
    options.closeOnBackgroundTap = true;
    options.closeOnPageChange = true;
    options.anchor = anchor;
    return options;
}

ToastLayer &ToastLayer::instance()
{
    // Made on first call and never deleted; C++ ownership keeps a QML engine from deleting it.
    static ToastLayer *layer = [] {
        auto *l = new ToastLayer;
        QQmlEngine::setObjectOwnership(l, QQmlEngine::CppOwnership);
        return l;
    }();
    return *layer;
}

ToastLayer::ToastLayer()
    : m_toastModel(new OverlayEntryModel(this)),
      m_loadingModel(new OverlayEntryModel(this)),
      m_popupModel(new OverlayEntryModel(this))
{}

namespace {
QTimer *startExpiry(QObject *owner, int durationMs, std::function<void()> onExpiry)
{
    // Zero or negative durations make no timer, so the entry stays until closed.
    if (durationMs <= 0)
        return nullptr;
    auto *timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(durationMs);
    // The layer is the receiver context, so the expiry cannot run after the layer is gone.
    QObject::connect(timer, &QTimer::timeout, owner, std::move(onExpiry));
    timer->start();
    return timer;
}

void dropExpiry(QTimer *timer)
{
    if (timer) {
        timer->stop();
        // Deleted later because the timer may be the one whose timeout is running this close.
        timer->deleteLater();
    }
}
} // namespace

int ToastLayer::showText(const QString &text, int durationMs)
{
    // One tap can make several callers report the same thing; the learner reads it once.
    for (Toast &shown : m_toasts) {
        if (shown.info.text != text)
            continue;
        const int id = shown.info.id;
        dropExpiry(shown.timer);
        // The same text shown again keeps its id and row and restarts the clock: shown for 2000 ms
        // and repeated with 3000 ms after 1500 ms, it stays 3000 ms more.
        shown.info.durationMs = qMax(durationMs, 0);
        shown.timer = startExpiry(this, shown.info.durationMs, [this, id] { closeToast(id); });
        return id;
    }
    const int id = m_nextId++;
    // A negative duration is clamped to 0, which means no expiry.
    ToastInfo info{id, text, qMax(durationMs, 0)};
    QTimer *timer = startExpiry(this, info.durationMs, [this, id] { closeToast(id); });
    m_toasts.append({info, timer});
    m_toastModel->append(id, {{QStringLiteral("text"), text},
                              {QStringLiteral("durationMs"), info.durationMs}});
    Q_EMIT toastsChanged();
    return id;
}

void ToastLayer::closeToast(int id)
{
    // An unknown or already closed id does nothing.
    for (int i = 0; i < m_toasts.size(); ++i) {
        if (m_toasts.at(i).info.id != id)
            continue;
        dropExpiry(m_toasts.takeAt(i).timer);
        m_toastModel->remove(id);
        Q_EMIT toastsChanged();
        return;
    }
}

void ToastLayer::tapToast(int id)
{
    closeToast(id);
}

QList<ToastInfo> ToastLayer::toasts() const
{
    QList<ToastInfo> out;
    for (const auto &t : m_toasts)
        out.append(t.info);
    return out;
}

int ToastLayer::showLoading()
{
    const int id = m_nextId++;
    // Every call adds its own entry; overlays stack, and each must be closed by its id.
    m_loading.append(id);
    m_loadingModel->append(id, {});
    setKeyboardHeld(true);
    Q_EMIT loadingChanged();
    return id;
}

void ToastLayer::closeLoading(int id)
{
    // An unknown or already closed id changes nothing and emits nothing.
    if (!m_loading.removeOne(id))
        return;
    m_loadingModel->remove(id);
    // The filter stays while any overlay remains: with two open, closing one keeps keys held.
    setKeyboardHeld(!m_loading.isEmpty());
    Q_EMIT loadingChanged();
}

void ToastLayer::closeAllLoading()
{
    if (m_loading.isEmpty())
        return;
    m_loading.clear();
    m_loadingModel->clear();
    setKeyboardHeld(false);
    Q_EMIT loadingChanged();
}

int ToastLayer::loadingCount() const
{
    return int(m_loading.size());
}

void ToastLayer::setKeyboardHeld(bool held)
{
    // Without an application object the flag stays unchanged, so a later call can still install
    // the filter.
    if (held == m_keyboardHeld || !QCoreApplication::instance())
        return;
    m_keyboardHeld = held;
    if (held)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool ToastLayer::eventFilter(QObject *watched, QEvent *event)
{
    // The overlay covers the page for the keyboard as it does for the pointer: a key that reached
    // the focused control could send the pending request again or leave the page under it. Back
    // goes through handleBack, which stops at the overlay.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys come to the window, which hands them to its focused item.
        return qobject_cast<QWindow *>(watched) != nullptr;
    case QEvent::InputMethod:
        // Composed text goes straight to the focused item.
        return true;
    default:
        // Pointer and all other events pass; the drawn overlay stops those.
        return false;
    }
}

int ToastLayer::showPopup(const PopupContent &content, const PopupOptions &options,
                          std::function<void()> onClosed)
{
    // Closing the group's open popups first, including their onClosed callbacks, leaves at most
    // one popup per non-empty group.
    if (!options.group.isEmpty())
        closePopups([&](const PopupInfo &p) { return p.options.group == options.group; });

    const int id = m_nextId++;
    Popup popup{{id, content, options}, std::move(onClosed), nullptr};
    // Expiry closes through closePopup, so onClosed also runs when the popup times out.
    popup.timer = startExpiry(this, options.durationMs, [this, id] { closePopup(id); });
    m_popups.append(popup);

    m_popupModel->append(id, {{QStringLiteral("source"), content.source},
                              {QStringLiteral("component"),
                               QVariant::fromValue<QObject *>(content.component.data())},
                              {QStringLiteral("view"), content.view},
                              {QStringLiteral("properties"), content.properties},
                              {QStringLiteral("backgroundColor"), options.backgroundColor},
                              {QStringLiteral("tapThrough"), options.tapThrough}});
    Q_EMIT popupsChanged();
    return id;
}

namespace {
PopupOptions optionsFrom(const QVariantMap &options)
{
    // Each key the map lacks keeps the PopupOptions default.
    PopupOptions o;
    o.backgroundColor = options.value(QStringLiteral("backgroundColor"), o.backgroundColor)
                            .value<QColor>();
    o.tapThrough = options.value(QStringLiteral("tapThrough"), o.tapThrough).toBool();
    o.closeOnBackgroundTap =
        options.value(QStringLiteral("closeOnBackgroundTap"), o.closeOnBackgroundTap).toBool();
    o.closeOnPageChange =
        options.value(QStringLiteral("closeOnPageChange"), o.closeOnPageChange).toBool();
    o.closeOnBack = options.value(QStringLiteral("closeOnBack"), o.closeOnBack).toBool();
    // A missing group gives an empty string, which means no grouping.
    o.group = options.value(QStringLiteral("group")).toString();
    if (options.contains(QStringLiteral("anchor")))
        o.anchor = options.value(QStringLiteral("anchor")).toRectF();
    // QML gives the column as a rectangle; its left and right count.
    if (options.contains(QStringLiteral("column"))) {
        const QRectF column = options.value(QStringLiteral("column")).toRectF();
        // A column at x 100 with width 400 gives the edges (100, 500).
        o.columnEdges = std::pair(column.left(), column.right());
    }
    // With no durationMs key, the duration is 0 and the popup has no expiry.
    o.durationMs = options.value(QStringLiteral("durationMs"), 0).toInt();
    return o;
}
} // namespace

int ToastLayer::showPopup(const QUrl &source, const QVariantMap &properties,
                          const QVariantMap &options)
{
    return showPopup({source, properties}, optionsFrom(options));
}

int ToastLayer::open(QQmlComponent *component, const QVariantMap &properties,
                     const QVariantMap &options)
{
    // Nothing opens for a null component, and the id returned is 0.
    if (!component)
        return 0;
    return showPopup({QUrl(), properties, component}, optionsFrom(options));
}

QVariantMap ToastLayer::attachedCard(const QRectF &anchor) const
{
    const PopupOptions card = PopupOptions::attachedCard(anchor);
    // A map with the same keys optionsFrom reads, so QML can pass it back as the options of open
    // or showPopup.
    return {{QStringLiteral("backgroundColor"), card.backgroundColor},
            {QStringLiteral("closeOnBackgroundTap"), card.closeOnBackgroundTap},
            {QStringLiteral("closeOnPageChange"), card.closeOnPageChange},
            {QStringLiteral("anchor"), *card.anchor}};
}

bool ToastLayer::closePopup(int id)
{
    for (int i = 0; i < m_popups.size(); ++i) {
        if (m_popups.at(i).info.id != id)
            continue;
        // Taken out of the list before signals and callback, so they already see the popup as
        // closed.
        Popup popup = m_popups.takeAt(i);
        dropExpiry(popup.timer);
        m_popupModel->remove(id);
        Q_EMIT popupsChanged();
        Q_EMIT popupClosed(id);
        // Last: the callback may open the next popup.
        if (popup.onClosed)
            popup.onClosed();
        return true;
    }
    return false;
}

bool ToastLayer::isPopupOpen(int id) const
{
    for (const auto &p : m_popups)
        if (p.info.id == id)
            return true;
    return false;
}

void ToastLayer::tapPopupBackground(int id)
{
    for (const auto &p : m_popups) {
        if (p.info.id == id) {
            // Without closeOnBackgroundTap the tap is swallowed with no effect; an unknown id does
            // nothing.
            if (p.info.options.closeOnBackgroundTap)
                closePopup(id);
            return;
        }
    }
}

QPointF ToastLayer::placeContent(const std::optional<QRectF> &anchor, const QSizeF &size,
                                 const QSizeF &area,
                                 const std::optional<std::pair<qreal, qreal>> &columnEdges)
{
    // Without an anchor the content is centred: 200×100 in a 400×800 area goes to (100, 350).
    if (!anchor)
        return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2};
    const qreal left = columnEdges ? qMax(0.0, columnEdges->first) : 0.0;
    const qreal right = columnEdges ? qMin(area.width(), columnEdges->second) : area.width();
    // It starts at the anchor's x and moves left only to fit the right edge, never past the left
    // edge. Area 400 wide, size 300 wide, anchor x 250 gives x 100.
    const qreal x = qMax(left, qMin(anchor->x(), right - size.width()));
    const qreal below = anchor->bottom();
    const qreal y =
        below + size.height() <= area.height() ? below : qMax(0.0, anchor->y() - size.height());
    return {x, y};
}

QPointF ToastLayer::contentPosition(int id, const QSizeF &size, const QSizeF &area) const
{
    for (const auto &p : m_popups) {
        if (p.info.id == id)
            return placeContent(p.info.options.anchor, size, area, p.info.options.columnEdges);
    }
    // An unknown id gives the origin.
    return {};
}

bool ToastLayer::handleBack()
{
    // While loading, back is consumed and nothing closes.
    if (!m_loading.isEmpty())
        return true;
    // Newest popup first.
    for (auto it = m_popups.crbegin(); it != m_popups.crend(); ++it) {
        const PopupOptions &options = it->info.options;
        if (options.tapThrough) {
            // A tap-through popup without closeOnBack is passed over, so back reaches the one
            // below it or the page.
            if (!options.closeOnBack)
                continue;
            closePopup(it->info.id);
            return true;
        }
        // A modal popup always takes back, but it closes only if a background tap would close it.
        if (options.closeOnBackgroundTap)
            closePopup(it->info.id);
        return true;
    }
    // False means no overlay claimed back, and the caller handles it.
    return false;
}

QList<PopupInfo> ToastLayer::popups() const
{
    QList<PopupInfo> out;
    for (const auto &p : m_popups)
        out.append(p.info);
    return out;
}

void ToastLayer::closePopups(const std::function<bool(const PopupInfo &)> &which)
{
    // Ids are collected first because closePopup changes the list and its callbacks may open
    // popups, which this call then leaves open.
    QList<int> ids;
    for (const auto &p : m_popups)
        if (which(p.info))
            ids.append(p.info.id);
    for (int id : ids)
        closePopup(id);
}

void ToastLayer::closeAll()
{
    // Toasts close newest first, then loading overlays, then popups, whose callbacks run last.
    while (!m_toasts.isEmpty())
        closeToast(m_toasts.constLast().info.id);
    closeAllLoading();
    closePopups([](const PopupInfo &) { return true; });
}

void ToastLayer::onPageChanged()
{
    // Only popups marked closeOnPageChange close, such as attached cards.
    closePopups([](const PopupInfo &p) { return p.options.closeOnPageChange; });
}

QAbstractItemModel *ToastLayer::toastModel() const
{
    return m_toastModel;
}

QAbstractItemModel *ToastLayer::loadingModel() const
{
    return m_loadingModel;
}

QAbstractItemModel *ToastLayer::popupModel() const
{
    return m_popupModel;
}
