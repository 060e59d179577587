"""A desktop with no keyring at all: the session bus offers no secret service, so the credential
store fails at once. The learner is told once that the sign-in lasts until the app closes, and
every feature works: a lookup, the word page, a sign-up and a word added to a wordbook."""
# session: no secret service
import os

from account_road import T, add_to_book, leave_word_page, open_account, open_word_page, sign_in
from dictionary_road import agree_to_terms
from ovdrive import check, launch, run

EMAIL = "ohne.schluessel@example.de"
PASSWORD = "Kein#Bund2024"


def scenario():
    check(os.environ.get("OV_E2E_NO_KEYRING") == "1", "the scenario runs on a bus without a keyring")
    with launch(language="en_US") as app:
        agree_to_terms(app, T["agree"], T["TC_title"])
        app.find(T["secure_store_unavailable"], contains=True, timeout=30)
        open_word_page(app, "gehen")
        leave_word_page(app)

        open_account(app, EMAIL)
        sign_in(app, T["signup"], EMAIL, PASSWORD)
        open_word_page(app, "Haus")
        add_to_book(app, "Haus", T["default_"])
        leave_word_page(app)
        check(not app.exists(T["network_issue_please_check"], contains=True),
              "no network message on a desktop without a keyring")


run(scenario)
