#pragma once
// The toast, loading-overlay and popup layer drawn above all pages. It keeps what is visible;
// ToastOverlay.qml draws it and reports taps back.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlComponent>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class OverlayEntryModel;
class QAbstractItemModel;
class QTimer;

struct ToastInfo
{
    int id = 0;
    QString text;
    int durationMs = 0; // 0: until tapped or closed
};

struct PopupOptions
{
    // The area around the content; transparent draws nothing.
    QColor backgroundColor = Qt::transparent;
    // Whether taps on the area around the content reach the page below.
    bool tapThrough = false;
    bool closeOnBackgroundTap = true;
    bool closeOnPageChange = false;
    // A tap-through popup that back (Escape) closes before it reaches the page.
    bool closeOnBack = false;
    // Opening a popup closes the open popups of the same non-empty group.
    QString group;
    // A card attached to a control: the control's rectangle in window coordinates. Without it
    // the content is centred.
    std::optional<QRectF> anchor;
    // The left and right a card attached to a control keeps within (the page column of a wide
    // window), in window coordinates; the whole overlay when none.
    std::optional<std::pair<qreal, qreal>> columnEdges;
    int durationMs = 0; // 0: until closed

    // The menus and pickers attached to a control: the page dimmed by black at 12 %, closed by a
    // tap beside the card or a page change.
    static PopupOptions attachedCard(const QRectF &anchor);
};

struct PopupContent
{
    // A QML file, a component a page declares, or a view of the overlay's own by its name (see
    // ToastOverlay.qml); each may declare `property int popupId` to learn its own id.
    QUrl source{};
    QVariantMap properties{};
    QPointer<QQmlComponent> component{};
    QString view{};
};

struct PopupInfo
{
    int id = 0;
    PopupContent content;
    PopupOptions options;
};

class ToastLayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QAbstractItemModel *toastModel READ toastModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *loadingModel READ loadingModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *popupModel READ popupModel CONSTANT)
    Q_PROPERTY(int loadingCount READ loadingCount NOTIFY loadingChanged)
    Q_PROPERTY(QString dialogGroup READ dialogGroup CONSTANT)
public:
    static ToastLayer &instance();
    static ToastLayer *create(class QQmlEngine *, class QJSEngine *) { return &instance(); }

    // The group of the small dialogs (prompts, the consent dialogs): one of them at a time.
    static QString dialogGroup() { return QStringLiteral("dialog"); }

    // A text toast shown for durationMs (0 or less: until tapped or closed), closed early by a
    // tap; returns its id. A text that is already showing is not shown twice: that toast takes the
    // new duration from now on and keeps its id.
    Q_INVOKABLE int showText(const QString &text, int durationMs);
    Q_INVOKABLE void closeToast(int id);
    // The drawing reports a tap on a toast.
    Q_INVOKABLE void tapToast(int id);
    QList<ToastInfo> toasts() const;

    // A loading overlay; returns its id. While one shows, the page below gets neither taps nor
    // keys, and back navigation stops at it.
    Q_INVOKABLE int showLoading();
    Q_INVOKABLE void closeLoading(int id);
    Q_INVOKABLE void closeAllLoading();
    int loadingCount() const;

    // Returns the popup's id; onClosed runs once, whatever closes it.
    int showPopup(const PopupContent &content, const PopupOptions &options,
                  std::function<void()> onClosed = {});
    // QML form; options keys as the fields of PopupOptions ("anchor" a rect).
    Q_INVOKABLE int showPopup(const QUrl &source, const QVariantMap &properties,
                              const QVariantMap &options);
    // The form of the pages: they declare their menus and dialogs and open them on their view
    // model's ask.
    Q_INVOKABLE int open(QQmlComponent *component, const QVariantMap &properties,
                         const QVariantMap &options);
    // The options of PopupOptions::attachedCard, for open().
    Q_INVOKABLE QVariantMap attachedCard(const QRectF &anchor) const;
    // Returns whether the popup was open.
    Q_INVOKABLE bool closePopup(int id);
    Q_INVOKABLE bool isPopupOpen(int id) const;
    // The drawing reports a tap on the area around a popup's content.
    Q_INVOKABLE void tapPopupBackground(int id);
    QList<PopupInfo> popups() const;

    // Where content of `size` stands in an overlay of `area`: a card attached to a control below
    // it when it fits, else above it, kept inside the overlay and between the column's edges when
    // given; other content centred.
    static QPointF placeContent(const std::optional<QRectF> &anchor, const QSizeF &size,
                                const QSizeF &area,
                                const std::optional<std::pair<qreal, qreal>> &columnEdges = {});
    // The same for the open popup `id`; the drawing binds its content's position to it.
    Q_INVOKABLE QPointF contentPosition(int id, const QSizeF &size, const QSizeF &area) const;

    // The system's back navigation: closes the topmost popup that holds the page when a tap
    // around it would; true when back stops here, also at a popup that waits for an answer and
    // at a loading overlay. Tap-through popups do not hold the page and let back through, unless
    // they close on back.
    bool handleBack();

    // Toasts, loading overlays and popups.
    Q_INVOKABLE void closeAll();

    // The navigator calls this on every push and pop.
    Q_INVOKABLE void onPageChanged();

    QAbstractItemModel *toastModel() const;
    QAbstractItemModel *loadingModel() const;
    QAbstractItemModel *popupModel() const;

Q_SIGNALS:
    void toastsChanged();
    void loadingChanged();
    void popupsChanged();
    void popupClosed(int id);

private:
    ToastLayer();
    struct Popup
    {
        PopupInfo info;
        std::function<void()> onClosed;
        QTimer *timer = nullptr;
    };
    struct Toast
    {
        ToastInfo info;
        QTimer *timer = nullptr;
    };
    void closePopups(const std::function<bool(const PopupInfo &)> &which);
    void setKeyboardHeld(bool held);
    bool eventFilter(QObject *watched, QEvent *event) override;

    OverlayEntryModel *m_toastModel;
    OverlayEntryModel *m_loadingModel;
    OverlayEntryModel *m_popupModel;
    QList<Toast> m_toasts;
    QList<int> m_loading;
    QList<Popup> m_popups;
    int m_nextId = 1;
    bool m_keyboardHeld = false;
};
