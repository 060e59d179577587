"""First start: the terms dialog; "Disagree" shows the second message, "Confirm" the terms
again, "Agree" closes it; the next start asks no more."""
from ovdrive import launch, run

TITLE = "个人信息保护指引"


def scenario():
    with launch(language="zh_CN") as app:
        app.find(TITLE, role="dialog")
        app.screenshot("home-terms-zh")
        app.click(app.find("不同意", role="push button"))
        app.wait_gone(TITLE, role="dialog")
        app.click(app.find("确认", role="push button"))
        app.find(TITLE, role="dialog")
        app.click(app.find("同意", role="push button"))
        app.wait_gone(TITLE, role="dialog")

    with launch(language="zh_CN") as app:
        app.find("输入单词或句子", role="push button")
        app.find("我的单词本", role="push button")
        app.wait_gone(TITLE, role="dialog")


run(scenario)
