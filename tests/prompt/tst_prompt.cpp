#include "common/overlay/toast_layer.h"
#include "common/ui_utils/theme_utils.h"
#include "common/widgets/prompt.h"
#include "i18n/s.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class OperationCubit : public Cubit<NetworkBaseState>
{
public:
    OperationCubit() : Cubit(NetworkBaseState{}) {}
    void set(NetworkStatus status) { emit(NetworkBaseState{status, {}}); }
};

PromptButtons buttonsNamed(const QStringList &names, QStringList *pressed)
{
    PromptButtons out;
    for (const auto &name : names)
        out.push_back(std::make_shared<PromptButton>(
            name, [pressed, name](const PromptButton::Dismiss &) { pressed->append(name); }));
    return out;
}

QStringList texts(const PromptModel *m)
{
    QStringList out;
    for (auto *b : m->buttons())
        out.append(b->text());
    return out;
}

} // namespace

class TestPrompt : public QObject
{
    Q_OBJECT
    ToastLayer &layer = ToastLayer::instance();

private Q_SLOTS:
    void init() { layer.closeAll(); }

    void opensAsADialogPopup()
    {
        QStringList pressed;
        auto *m = Prompt::show(buttonsNamed({"OK"}, &pressed), "Title", QStringLiteral("Text"));
        QVERIFY(m->isOpen());
        QCOMPARE(m->title(), QStringLiteral("Title"));
        QVERIFY(m->hasContent());
        QCOMPARE(m->content(), QStringLiteral("Text"));

        QCOMPARE(layer.popups().size(), 1);
        const auto popup = layer.popups().first();
        QCOMPARE(popup.id, m->popupId());
        QCOMPARE(popup.content.view, Prompt::viewName());
        QVERIFY(popup.content.source.isEmpty());
        QCOMPARE(popup.content.properties.value("model").value<QObject *>(), m);
        QCOMPARE(popup.options.backgroundColor, QColor::fromRgbF(0, 0, 0, 0.26f));
        QVERIFY(!popup.options.tapThrough);
        QVERIFY(popup.options.closeOnBackgroundTap);
        QVERIFY(popup.options.closeOnPageChange);
        QCOMPARE(popup.options.group, ToastLayer::dialogGroup());

        auto *untitled = Prompt::show({}, "Only a title");
        QVERIFY(!untitled->hasContent());
    }

    void layoutByButtonCount_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("column");
        QTest::newRow("one: row") << QStringList{"a"} << false;
        QTest::newRow("two: row") << QStringList{"a", "b"} << false;
        QTest::newRow("three: column") << QStringList{"a", "b", "c"} << true;
        QTest::newRow("four: column") << QStringList{"a", "b", "c", "d"} << true;
    }
    void layoutByButtonCount()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, column);
        QStringList pressed;
        auto *m = Prompt::show(buttonsNamed(names, &pressed), "t");
        QCOMPARE(texts(m), names);
        QCOMPARE(m->isColumn(), column);
    }

    void backgroundTapClosesWithoutAnAction()
    {
        QStringList pressed;
        QPointer<PromptModel> m = Prompt::show(buttonsNamed({"a", "b"}, &pressed), "t");
        layer.tapPopupBackground(m->popupId());
        QVERIFY(!m->isOpen());
        QVERIFY(pressed.isEmpty());
        QVERIFY(layer.popups().isEmpty());
        QTRY_VERIFY(m.isNull());
    }

    void pressRunsTheAction_data()
    {
        QTest::addColumn<bool>("dismissOnPress");
        QTest::newRow("dismiss first") << true;
        QTest::newRow("action closes it") << false;
    }
    void pressRunsTheAction()
    {
        QFETCH(bool, dismissOnPress);
        bool openWhenActionRan = false;
        PromptButton::Dismiss received;
        auto *m = Prompt::show(
            {std::make_shared<PromptButton>(
                "go",
                [&](const PromptButton::Dismiss &dismiss) {
                    openWhenActionRan = !layer.popups().isEmpty();
                    received = dismiss;
                },
                std::nullopt, dismissOnPress)},
            "t");
        QVERIFY(!m->buttons().first()->color().has_value());
        QVERIFY(!m->buttons().first()->fillColor().isValid());
        m->buttons().first()->press();
        QCOMPARE(openWhenActionRan, !dismissOnPress);
        QCOMPARE(m->isOpen(), !dismissOnPress);

        received();
        QVERIFY(!m->isOpen());
        // A stale dismiss leaves the next prompt alone.
        auto *next = Prompt::show({}, "next");
        received();
        QVERIFY(next->isOpen());
    }

    void loadingButtonHasNoAction()
    {
        int calls = 0;
        PromptButton button("b", [&](const PromptButton::Dismiss &) { ++calls; });
        QObject owner;
        auto *view = button.buildWidget([] {}, true, &owner);
        QVERIFY(view->isLoading());
        QVERIFY(!view->hasAction());
        view->press();
        QCOMPARE(calls, 0);
    }

    void confirmSpinsUntilTheOutcome_data()
    {
        QTest::addColumn<NetworkStatus>("outcome");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("succeeded closes") << NetworkStatus::succeeded << false;
        QTest::newRow("failed stays") << NetworkStatus::failed << true;
    }
    void confirmSpinsUntilTheOutcome()
    {
        QFETCH(NetworkStatus, outcome);
        QFETCH(bool, staysOpen);
        OperationCubit holder;
        int confirms = 0;
        auto *m = Prompt::showConfirmAlert(&holder, "Sure?", [&](const PromptButton::Dismiss &) {
            ++confirms;
            holder.set(NetworkStatus::loading);
        });
        auto *confirm = m->buttons().at(1);
        QVERIFY(!confirm->isLoading());
        confirm->press();
        QCOMPARE(confirms, 1);
        QVERIFY(confirm->isLoading());
        QVERIFY(!confirm->hasAction());
        QVERIFY(m->isOpen());
        confirm->press(); // disabled while spinning
        QCOMPARE(confirms, 1);

        holder.set(outcome);
        QCOMPARE(m->isOpen(), staysOpen);
        if (staysOpen) {
            QVERIFY(!confirm->isLoading());
            QVERIFY(confirm->hasAction());
        }
    }

    void outcomeInsideTheActionIsSeen()
    {
        OperationCubit holder;
        auto *m = Prompt::showConfirmAlert(&holder, "Sure?", [&](const PromptButton::Dismiss &) {
            holder.set(NetworkStatus::loading);
            holder.set(NetworkStatus::succeeded);
        });
        m->buttons().at(1)->press();
        QVERIFY(!m->isOpen());
    }

    void cancelWhileSpinningThenLaterStatesCloseNothing()
    {
        OperationCubit holder;
        int confirms = 0;
        auto *m = Prompt::showConfirmAlert(&holder, "Sure?", [&](const PromptButton::Dismiss &) {
            ++confirms;
            holder.set(NetworkStatus::loading);
        });
        m->buttons().at(1)->press();
        m->buttons().at(0)->press();
        QVERIFY(!m->isOpen());
        QCOMPARE(confirms, 1);

        auto *next = Prompt::showConfirmAlert(&holder, "Again?", [](const PromptButton::Dismiss &) {});
        QVERIFY(next->buttons().at(1)->isLoading());
        holder.set(NetworkStatus::succeeded);
        QVERIFY(next->isOpen());
        QVERIFY(!next->buttons().at(1)->isLoading());
    }

    void spinsWhenAlreadyLoadingAtOpen()
    {
        OperationCubit holder;
        holder.set(NetworkStatus::loading);
        int confirms = 0;
        auto *m = Prompt::showConfirmAlert(&holder, "Sure?",
                                           [&](const PromptButton::Dismiss &) { ++confirms; });
        auto *confirm = m->buttons().at(1);
        QVERIFY(confirm->isLoading());
        confirm->press();
        QCOMPARE(confirms, 0);
        // Not pressed: the outcome of someone else's operation does not close the prompt.
        holder.set(NetworkStatus::succeeded);
        QVERIFY(!confirm->isLoading());
        QVERIFY(m->isOpen());
    }

    void initialAndLoadingStatesAreIgnoredAfterPress()
    {
        OperationCubit holder;
        holder.set(NetworkStatus::failed);
        auto *m = Prompt::showConfirmAlert(&holder, "Sure?", [](const PromptButton::Dismiss &) {});
        m->buttons().at(1)->press();
        holder.set(NetworkStatus::initial);
        holder.set(NetworkStatus::loading);
        QVERIFY(m->isOpen());
        holder.set(NetworkStatus::succeeded);
        QVERIFY(!m->isOpen());
    }

    void confirmAlertButtons_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("default title") << QString() << S::current().confirm();
        QTest::newRow("own title") << QStringLiteral("Remove") << QStringLiteral("Remove");
    }
    void confirmAlertButtons()
    {
        QFETCH(QString, title);
        QFETCH(QString, shownTitle);
        OperationCubit holder;
        auto *m = Prompt::showConfirmAlert(
            &holder, "Sure?", [](const PromptButton::Dismiss &) {},
            title.isNull() ? std::nullopt : std::optional<QString>(title));
        QCOMPARE(m->title(), shownTitle);
        QCOMPARE(m->content(), QStringLiteral("Sure?"));
        QCOMPARE(texts(m), (QStringList{S::current().cancel(), S::current().confirm()}));
        QVERIFY(!m->isColumn());
        QCOMPARE(m->buttons().at(0)->color().value(), ThemeUtils::greyColor(600));
        QCOMPARE(m->buttons().at(1)->color().value(), ThemeUtils::colorC2());
    }

    // Which button has the focus at opening and runs on Enter: the first that is not Cancel,
    // or Cancel for what cannot be undone, on whichever side it stands.
    void defaultButton_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<bool>("safe");
        QTest::addColumn<int>("expected");
        QTest::newRow("cancel left, action") << QStringList{"", "Confirm"} << 0 << false << 1;
        QTest::newRow("cancel left, safe") << QStringList{"", "Confirm"} << 0 << true << 0;
        QTest::newRow("cancel right, action") << QStringList{"Confirm", ""} << 1 << false << 0;
        QTest::newRow("cancel right, safe") << QStringList{"Confirm", ""} << 1 << true << 1;
        QTest::newRow("no cancel, safe") << QStringList{"Update", "Later", "Ignore"} << -1 << true << 0;
        QTest::newRow("only cancel, action") << QStringList{""} << 0 << false << 0;
        QTest::newRow("no buttons") << QStringList{} << -1 << true << -1;
    }
    void defaultButton()
    {
        QFETCH(QStringList, names);
        QFETCH(int, cancelAt);
        QFETCH(bool, safe);
        QFETCH(int, expected);
        QStringList pressed;
        PromptButtons buttons = buttonsNamed(names, &pressed);
        if (cancelAt >= 0)
            buttons[cancelAt] = PromptButton::cancel(Qt::gray);
        auto *m = Prompt::show(buttons, "t", std::nullopt,
                               safe ? PromptDefault::cancel : PromptDefault::action);
        QCOMPARE(m->defaultIndex(), expected);

        OperationCubit holder;
        auto *alert = Prompt::showConfirmAlert(&holder, "Sure?", [](const PromptButton::Dismiss &) {},
                                               std::nullopt,
                                               safe ? PromptDefault::cancel : PromptDefault::action);
        QCOMPARE(alert->buttons().at(alert->defaultIndex())->text(),
                 safe ? S::current().cancel() : S::current().confirm());
    }

    void cancelButtonOnlyCloses()
    {
        const auto cancel = PromptButton::cancel(Qt::gray);
        QVERIFY(cancel->isCancel());
        QVERIFY(cancel->dismissOnPress());
        QCOMPARE(cancel->text(), S::current().cancel());
        QCOMPARE(cancel->color().value(), QColor(Qt::gray));
        int dismissed = 0;
        PromptButtonView *view = cancel->buildWidget([&] { ++dismissed; }, nullptr);
        view->press();
        QCOMPARE(dismissed, 1);
        delete view;
        QVERIFY(!PromptButton(QStringLiteral("Cancel"), {}).isCancel());
    }

    void secondDialogClosesTheFirst()
    {
        QStringList pressed;
        auto *first = Prompt::show(buttonsNamed({"a"}, &pressed), "first");
        PopupOptions consentLike;
        consentLike.closeOnBackgroundTap = false;
        consentLike.group = ToastLayer::dialogGroup();
        const int otherKind = layer.showPopup({QUrl(QStringLiteral("qrc:/other.qml")), {}}, PopupOptions{});
        auto *second = Prompt::show(buttonsNamed({"b"}, &pressed), "second");
        QVERIFY(!first->isOpen());
        QVERIFY(second->isOpen());
        QVERIFY(layer.isPopupOpen(otherKind));

        const int consent = layer.showPopup({QUrl(QStringLiteral("qrc:/other.qml")), {}}, consentLike);
        QVERIFY(!second->isOpen());
        auto *third = Prompt::show({}, "third");
        QVERIFY(!layer.isPopupOpen(consent));
        QVERIFY(third->isOpen());
        QVERIFY(pressed.isEmpty());
    }

    void pageChangeClosesThePrompt()
    {
        auto *m = Prompt::show({}, "t");
        layer.onPageChanged();
        QVERIFY(!m->isOpen());
    }
};

QTEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
