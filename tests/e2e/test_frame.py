"""The window starts against the stand-in service and shows its first page, in each language."""
from ovdrive import check, launch, run

TITLES = {"zh_CN": None, "de_DE": None, "en_US": None}


def scenario():
    seen = {}
    for language in TITLES:
        with launch(language=language) as app:
            frame = app.find(role="frame")
            seen[language] = frame.name
            check(frame.name, f"the window has no title in {language}")
            app.screenshot(f"frame-{language}")
    check(len(set(seen.values())) == 3, f"the title follows the language: {seen}")


run(scenario)
