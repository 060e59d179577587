"""The window starts against the stand-in service and shows its first page, in each language."""
from ovdrive import check, launch, run

# The application's name in each language's catalog.
TITLES = {"zh_CN": "德语词典", "de_DE": "Deutschwörterbuch", "en_US": "German Dictionary"}


def scenario():
    for language, title in TITLES.items():
        with launch(language=language) as app:
            frame = app.find(role="frame")
            check(frame.name == title, f"the window's title in {language} is {frame.name!r}, not {title!r}")
            app.screenshot(f"frame-{language}")


run(scenario)
