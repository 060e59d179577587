/*
 * Exercises the shared ToastLayer instance through its three kinds of overlay: text toasts with
 * durations and repeat handling, loading overlays tracked by id, and popups whose options decide
 * whether a page change, a background tap, a group, a timer or the back key closes them, plus the
 * arithmetic that places a card beside an anchor. Every test works on the same instance, so init()
 * closes everything first and no test sees another's leftovers. popupIds() reads the open popups
 * in the order they were opened, which the group and back tests compare against. Timed cases use
 * short durations and QTRY_ macros, which spin the event loop until the condition holds or the
 * wait runs out.
 */
#include "common/overlay/toast_layer.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {

// Sets only closeOnPageChange and group; an empty group, the default here, leaves the popup
// ungrouped, as oneAtATimePerGroup relies on.
PopupOptions popupOptions(bool closeOnPageChange, QString group = {})
{
    PopupOptions o;
    o.closeOnPageChange = closeOnPageChange;
    o.group = std::move(group);
    return o;
}

// Content for a URL with no properties; these tests only inspect the layer's bookkeeping of it.
const PopupContent kContent{QUrl(QStringLiteral("qrc:/nothing.qml")), {}};

QList<int> popupIds()
{
    QList<int> ids;
    for (const auto &p : ToastLayer::instance().popups())
        ids.append(p.id);
    return ids;
}

} // namespace

class TestToastLayer : public QObject
{
    Q_OBJECT
    ToastLayer &layer = ToastLayer::instance();

private Q_SLOTS:
    // The layer is a process-wide singleton, so anything left open by the previous test is closed
    // here.
    void init() { layer.closeAll(); }

    // Positive durations are kept as given, while 0 and any negative value are both expected to be
    // stored as 0, which means the toast has no time limit.
    void toastKeepsTextAndDuration_data()
    {
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<int>("kept");
        QTest::newRow("4 s") << 4000 << 4000;
        QTest::newRow("2 s") << 2000 << 2000;
        QTest::newRow("no time limit") << 0 << 0;
        QTest::newRow("negative means no limit") << -1 << 0;
    }
    void toastKeepsTextAndDuration()
    {
        QFETCH(int, durationMs);
        QFETCH(int, kept);
        const int id = layer.showText(QStringLiteral("Please check"), durationMs);
        const auto toasts = layer.toasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().id, id);
        QCOMPARE(toasts.first().text, QStringLiteral("Please check"));
        QCOMPARE(toasts.first().durationMs, kept);

        auto *model = layer.toastModel();
        QCOMPARE(model->rowCount(), 1);
        // The toast model exposes each toast as a map in this role, with its text under the "text"
        // key.
        const auto entry = model->index(0, 0).data(Qt::UserRole + 2).toMap();
        QCOMPARE(entry.value(QStringLiteral("text")).toString(), QStringLiteral("Please check"));
    }

    void toastExpiresAfterItsDuration()
    {
        layer.showText(QStringLiteral("long"), 60000);
        // The 20 ms toast expires first, and QTRY_COMPARE waits for it; the 60 s one is still
        // there when the check ends.
        layer.showText(QStringLiteral("short"), 20);
        QCOMPARE(layer.toasts().size(), 2);
        QTRY_COMPARE(layer.toasts().size(), 1);
        QCOMPARE(layer.toasts().first().text, QStringLiteral("long"));
    }

    // Showing a text that is already visible returns the first id, adds no row and emits no
    // toastsChanged, yet its duration is replaced: here the unlimited 0 becomes 30 ms, so only
    // "other" survives.
    void aShownTextIsShownOnceAndItsTimeRestarts()
    {
        const int first = layer.showText(QStringLiteral("Please check"), 0);
        layer.showText(QStringLiteral("other"), 0);
        QSignalSpy changed(&layer, &ToastLayer::toastsChanged);
        QCOMPARE(layer.showText(QStringLiteral("Please check"), 30), first);
        QCOMPARE(layer.toasts().size(), 2);
        QCOMPARE(layer.toastModel()->rowCount(), 2);
        QCOMPARE(changed.size(), 0);
        // It now keeps the new time: gone after 30 ms, the other stays.
        QTRY_COMPARE(layer.toasts().size(), 1);
        QCOMPARE(layer.toasts().first().text, QStringLiteral("other"));
    }

    void tapClosesOnlyThatToast()
    {
        const int a = layer.showText(QStringLiteral("a"), 0);
        const int b = layer.showText(QStringLiteral("b"), 4000);
        QSignalSpy changed(&layer, &ToastLayer::toastsChanged);
        // Tapping b closes only b; the second tap hits an id that is already gone and emits
        // nothing, which is why the spy counts 1.
        layer.tapToast(b);
        QCOMPARE(layer.toasts().size(), 1);
        QCOMPARE(layer.toasts().first().id, a);
        layer.tapToast(b); // already gone
        QCOMPARE(changed.size(), 1);
    }

    void loadingOverlays()
    {
        // Expected count of 4 is two shows, one real close and one closeAllLoading; the repeated
        // close of a changes nothing and emits nothing.
        QSignalSpy changed(&layer, &ToastLayer::loadingChanged);
        const int a = layer.showLoading();
        const int b = layer.showLoading();
        QVERIFY(a != b);
        QCOMPARE(layer.loadingCount(), 2);
        layer.closeLoading(a);
        layer.closeLoading(a);
        QCOMPARE(layer.loadingCount(), 1);
        QCOMPARE(layer.loadingModel()->rowCount(), 1);
        layer.closeAllLoading();
        QCOMPARE(layer.loadingCount(), 0);
        QCOMPARE(changed.size(), 4);
    }

    // closeAllLoading touches loading overlays only; the toast and the popup stay.
    void closeAllLoadingKeepsToastsAndPopups()
    {
        layer.showLoading();
        layer.showText(QStringLiteral("t"), 4000);
        layer.showPopup(kContent, popupOptions(false));
        layer.closeAllLoading();
        QCOMPARE(layer.loadingCount(), 0);
        QCOMPARE(layer.toasts().size(), 1);
        QCOMPARE(layer.popups().size(), 1);
    }

    // closeAll clears toasts, loading overlays and popups, including the popup model's rows, and
    // runs the popup's onClosed callback exactly once.
    void closeAllClosesEverything()
    {
        int closedCallbacks = 0;
        layer.showText(QStringLiteral("t"), 4000);
        layer.showLoading();
        layer.showPopup(kContent, popupOptions(false), [&] { ++closedCallbacks; });
        layer.closeAll();
        QVERIFY(layer.toasts().isEmpty());
        QCOMPARE(layer.loadingCount(), 0);
        QVERIFY(layer.popups().isEmpty());
        QCOMPARE(layer.popupModel()->rowCount(), 0);
        QCOMPARE(closedCallbacks, 1);
    }

    // onPageChanged closes only popups opened with closeOnPageChange, emitting popupClosed with
    // that popup's id as the first argument; toasts are not affected.
    void pageChangeClosesOnlyThoseThatAskIt()
    {
        const int stays = layer.showPopup(kContent, popupOptions(false));
        const int closes = layer.showPopup(kContent, popupOptions(true));
        layer.showText(QStringLiteral("t"), 4000);
        QSignalSpy closed(&layer, &ToastLayer::popupClosed);
        layer.onPageChanged();
        QCOMPARE(popupIds(), QList<int>{stays});
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toInt(), closes);
        QCOMPARE(layer.toasts().size(), 1); // toasts outlive a page change
    }

    void backgroundTap_data()
    {
        QTest::addColumn<bool>("closeOnBackgroundTap");
        QTest::newRow("closes") << true;
        QTest::newRow("stays") << false;
    }
    // tapPopupBackground closes the popup only when closeOnBackgroundTap is set; otherwise it
    // stays open.
    void backgroundTap()
    {
        QFETCH(bool, closeOnBackgroundTap);
        PopupOptions o;
        o.closeOnBackgroundTap = closeOnBackgroundTap;
        const int id = layer.showPopup(kContent, o);
        layer.tapPopupBackground(id);
        QCOMPARE(layer.isPopupOpen(id), !closeOnBackgroundTap);
    }

    // Opening a second "dialog" popup closes the first one and runs its callback, while "menu" and
    // the ungrouped popup stay; the new popup goes to the end of the list.
    void oneAtATimePerGroup()
    {
        QList<int> closedOrder;
        const int first = layer.showPopup(kContent, popupOptions(false, QStringLiteral("dialog")),
                                          [&] { closedOrder.append(1); });
        const int other = layer.showPopup(kContent, popupOptions(false, QStringLiteral("menu")));
        const int ungrouped = layer.showPopup(kContent, popupOptions(false));
        const int second = layer.showPopup(kContent, popupOptions(false, QStringLiteral("dialog")));
        QCOMPARE(popupIds(), (QList<int>{other, ungrouped, second}));
        QCOMPARE(closedOrder, QList<int>{1});
        QVERIFY(!layer.isPopupOpen(first));
    }

    // The first closePopup returns true and runs the callback, the second finds nothing and
    // returns false. The callback opens another popup while the first is closing, and that new
    // popup is the one left open.
    void onClosedRunsOnceAndMayOpenTheNext()
    {
        int calls = 0;
        int next = 0;
        const int id = layer.showPopup(kContent, popupOptions(false), [&] {
            ++calls;
            next = layer.showPopup(kContent, popupOptions(false));
        });
        QVERIFY(layer.closePopup(id));
        QVERIFY(!layer.closePopup(id));
        QCOMPARE(calls, 1);
        QCOMPARE(popupIds(), QList<int>{next});
    }

    // A popup with durationMs of 20 stores that value and then closes by itself once the timer
    // fires.
    void timedPopupCloses()
    {
        PopupOptions o;
        o.durationMs = 20;
        const int id = layer.showPopup(kContent, o);
        QCOMPARE(layer.popups().first().options.durationMs, 20);
        QTRY_VERIFY(!layer.isPopupOpen(id));
    }

    // The map-taking overload reads each key into the matching PopupOptions field. The second
    // call, with an empty map, shows the defaults: no anchor, closeOnBackgroundTap on, tapThrough
    // and closeOnBack off.
    void qmlOptionsMap()
    {
        const int id = layer.showPopup(
            QUrl(QStringLiteral("qrc:/x.qml")), {{QStringLiteral("word"), QStringLiteral("Haus")}},
            {{QStringLiteral("backgroundColor"), QColor(0, 0, 0, 31)},
             {QStringLiteral("tapThrough"), true},
             {QStringLiteral("closeOnBackgroundTap"), false},
             {QStringLiteral("closeOnPageChange"), true},
             {QStringLiteral("closeOnBack"), true},
             {QStringLiteral("group"), QStringLiteral("menu")},
             {QStringLiteral("anchor"), QRectF(10, 20, 30, 40)},
             {QStringLiteral("durationMs"), 6000}});
        const auto info = layer.popups().first();
        QCOMPARE(info.id, id);
        QCOMPARE(info.content.properties.value(QStringLiteral("word")).toString(),
                 QStringLiteral("Haus"));
        QCOMPARE(info.options.backgroundColor, QColor(0, 0, 0, 31));
        QVERIFY(info.options.tapThrough);
        QVERIFY(!info.options.closeOnBackgroundTap);
        QVERIFY(info.options.closeOnPageChange);
        QVERIFY(info.options.closeOnBack);
        QCOMPARE(info.options.group, QStringLiteral("menu"));
        QCOMPARE(info.options.anchor.value(), QRectF(10, 20, 30, 40));
        QCOMPARE(info.options.durationMs, 6000);

        const int plain = layer.showPopup(QUrl(QStringLiteral("qrc:/x.qml")), {}, {});
        const auto defaults = layer.popups().last();
        QCOMPARE(defaults.id, plain);
        QVERIFY(!defaults.options.anchor.has_value());
        QVERIFY(defaults.options.closeOnBackgroundTap);
        QVERIFY(!defaults.options.tapThrough);
        QVERIFY(!defaults.options.closeOnBack);
    }

    // A page's own component opens with the options of an attached card; a missing one opens
    // nothing.
    void componentOpensAsAnAttachedCard()
    {
        QQmlEngine engine;
        QQmlComponent card(&engine);
        const QRectF anchor(10, 20, 30, 40);
        // open() takes a component in place of a URL; attachedCard(anchor) supplies the same
        // options as PopupOptions::attachedCard.
        const int id = layer.open(&card, {{QStringLiteral("wordId"), QStringLiteral("w1")}},
                                  layer.attachedCard(anchor));
        QCOMPARE(popupIds(), QList<int>{id});
        const PopupInfo info = layer.popups().first();
        QCOMPARE(info.content.component.data(), &card);
        QCOMPARE(info.content.properties.value(QStringLiteral("wordId")).toString(), QStringLiteral("w1"));
        const PopupOptions expected = PopupOptions::attachedCard(anchor);
        QCOMPARE(info.options.backgroundColor, expected.backgroundColor);
        // An attached card dims the page with black at 0.12 alpha, closes on a background tap and
        // on a page change, and does not let taps through.
        QCOMPARE(info.options.backgroundColor, QColor::fromRgbF(0, 0, 0, 0.12f));
        QCOMPARE(info.options.anchor, std::optional<QRectF>(anchor));
        QVERIFY(!info.options.tapThrough);
        QVERIFY(info.options.closeOnBackgroundTap);
        QVERIFY(info.options.closeOnPageChange);
        const QModelIndex row = layer.popupModel()->index(0, 0);
        // The role is looked up by its name, "entry", and the entry map hands the component back
        // as a QObject pointer.
        const QVariantMap entry = row.data(layer.popupModel()->roleNames().key("entry")).toMap();
        QCOMPARE(entry.value(QStringLiteral("component")).value<QObject *>(), &card);

        // A null component opens nothing and returns 0, leaving the earlier popup as the only one.
        QCOMPARE(layer.open(nullptr, {}, {}), 0);
        QCOMPARE(popupIds(), QList<int>{id});
    }

    // Worked in a 400 × 600 area with a 100 × 60 card: centred gives ((400-100)/2, (600-60)/2) =
    // (150, 270), and a 500 × 700 card gives (-50, -50). Below an anchor, y is its bottom: 100+20
    // = 120, and 520+20 = 540 still fits because 540+60 = 600. With an anchor at 570..590, 590+60
    // overflows, so the card goes above at 570-60 = 510. For 30..570 neither side fits, giving y =
    // 0. x is clamped into 0..300, so 350 becomes 300 and -30 becomes 0; a 500-wide card sits at
    // 0.
    void placement_data()
    {
        using Anchor = std::optional<QRectF>;
        QTest::addColumn<Anchor>("anchor");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("expected");
        const QSizeF card(100, 60); // in an area of 400 × 600
        QTest::newRow("centred without a control") << Anchor() << card << QPointF(150, 270);
        QTest::newRow("centred, larger than the area") << Anchor() << QSizeF(500, 700) << QPointF(-50, -50);
        QTest::newRow("below the control") << Anchor(QRectF(50, 100, 40, 20)) << card << QPointF(50, 120);
        QTest::newRow("just fits below") << Anchor(QRectF(50, 520, 40, 20)) << card << QPointF(50, 540);
        QTest::newRow("above when no room below") << Anchor(QRectF(50, 570, 40, 20)) << card << QPointF(50, 510);
        QTest::newRow("no room either way: at the top")
            << Anchor(QRectF(50, 30, 40, 540)) << card << QPointF(50, 0);
        QTest::newRow("clamped at the right edge") << Anchor(QRectF(350, 100, 40, 20)) << card << QPointF(300, 120);
        QTest::newRow("clamped at the left edge") << Anchor(QRectF(-30, 100, 40, 20)) << card << QPointF(0, 120);
        QTest::newRow("wider than the area: at the left")
            << Anchor(QRectF(50, 100, 40, 20)) << QSizeF(500, 60) << QPointF(0, 120);
        QTest::newRow("a point as the control") << Anchor(QRectF(330, 94, 0, 0)) << card << QPointF(300, 94);
    }

    // In a wide window a card keeps to the page column.
    void placementInAColumn_data()
    {
        // The column spans x 100..300, so a 100-wide card may start between 100 and 200: 150
        // stays, 280 is clamped to 200 and 50 to 100; y is the anchor's bottom, 40.
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("inside") << QRectF(150, 40, 0, 0) << QPointF(150, 40);
        QTest::newRow("clamped at the column's right") << QRectF(280, 40, 0, 0) << QPointF(200, 40);
        QTest::newRow("clamped at the column's left") << QRectF(50, 40, 0, 0) << QPointF(100, 40);
    }
    void placementInAColumn()
    {
        QFETCH(QRectF, anchor);
        QFETCH(QPointF, expected);
        const QSizeF card(100, 60);
        const QSizeF area(400, 600);
        // The static helper takes the column as a pair of left and right x, while a popup gets it
        // as the "column" rectangle; both paths must give the same position.
        QCOMPARE(ToastLayer::placeContent(anchor, card, area, std::pair(100.0, 300.0)), expected);
        const int id = layer.showPopup(QUrl(QStringLiteral("qrc:/x.qml")), {},
                                       {{QStringLiteral("anchor"), anchor},
                                        {QStringLiteral("column"), QRectF(100, 0, 200, 600)}});
        QCOMPARE(layer.contentPosition(id, card, area), expected);
    }
    // Checks that the static placeContent and a popup's own contentPosition agree for every row.
    void placement()
    {
        QFETCH(std::optional<QRectF>, anchor);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, expected);
        const QSizeF area(400, 600);
        QCOMPARE(ToastLayer::placeContent(anchor, size, area), expected);

        PopupOptions o;
        o.anchor = anchor;
        const int id = layer.showPopup(kContent, o);
        QCOMPARE(layer.contentPosition(id, size, area), expected);
    }

    // While a loading overlay is open, back is consumed but closes nothing; once it is closed,
    // back closes the popup, and with nothing left open handleBack returns false.
    void backStopsAtALoadingOverlay()
    {
        const int popup = layer.showPopup(kContent, PopupOptions{});
        const int loading = layer.showLoading();
        QVERIFY(layer.handleBack());
        QVERIFY(layer.isPopupOpen(popup));
        layer.closeLoading(loading);
        QVERIFY(layer.handleBack());
        QVERIFY(!layer.isPopupOpen(popup));
        QVERIFY(!layer.handleBack());
    }

    void back_data()
    {
        // Each popup as opened, bottom first: "dialog" (a tap around closes it), "answer" (waits
        // for an answer), "through" (taps reach the page), "offer" (taps reach the page, back
        // closes it).
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("nothing open") << QStringList{} << false << QStringList{};
        QTest::newRow("a dialog closes") << QStringList{"dialog"} << true << QStringList{};
        QTest::newRow("only the topmost closes")
            << QStringList{"dialog", "answer", "dialog"} << true << QStringList{"dialog", "answer"};
        QTest::newRow("one waiting for an answer stays") << QStringList{"answer"} << true << QStringList{"answer"};
        QTest::newRow("tap-through lets back pass") << QStringList{"through"} << false << QStringList{"through"};
        QTest::newRow("tap-through above a dialog")
            << QStringList{"dialog", "through"} << true << QStringList{"through"};
        QTest::newRow("a tap-through that closes on back")
            << QStringList{"dialog", "offer"} << true << QStringList{"dialog"};
        QTest::newRow("a tap-through that closes on back, under one that does not")
            << QStringList{"offer", "through"} << true << QStringList{"through"};
    }
    // A popup that is neither "dialog" nor tap-through is expected to take back and stay open. A
    // tap-through popup passes back down to the one below unless it has closeOnBack set, in which
    // case it closes. remaining maps the surviving ids back to their kind names, in their opened
    // order, so rows compare as plain lists.
    void back()
    {
        QFETCH(QStringList, opened);
        QFETCH(bool, taken);
        QFETCH(QStringList, left);
        QHash<int, QString> kinds;
        for (const QString &kind : opened) {
            PopupOptions o;
            o.closeOnBackgroundTap = kind == u"dialog";
            o.tapThrough = kind == u"through" || kind == u"offer";
            o.closeOnBack = kind == u"offer";
            kinds.insert(layer.showPopup(kContent, o), kind);
        }
        QCOMPARE(layer.handleBack(), taken);
        QStringList remaining;
        for (int id : popupIds())
            remaining.append(kinds.value(id));
        QCOMPARE(remaining, left);
    }
};

QTEST_GUILESS_MAIN(TestToastLayer)
#include "tst_toast_layer.moc"
