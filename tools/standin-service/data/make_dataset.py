#!/usr/bin/env python3
"""Writes dataset.json, the stand-in service's built-in data set.

The entries are written out below; the tables of inflected forms are built from a few stems by
the regular rules of German, so they stay complete and consistent. Run it after editing:
    python3 tools/standin-service/data/make_dataset.py
"""
import json
import os

ENTRIES_UPDATED_AT = "2026-12-01T00:00:00.000Z"


def ex(cn, ph=None, sent=None):
    item = {"cn": cn}
    if ph:
        item["phList"] = [{"de": d, "cn": c} for d, c in ph]
    if sent:
        item["sentList"] = [{"de": d, "cn": c} for d, c in sent]
    return item


def pos(code, explanations, gndr=None, formLex=None, perfectHS=None, unz=None, marks=None):
    p = {"POS": code}
    if gndr:
        p["gndr"] = gndr
    if formLex:
        p["formLex"] = formLex
    if perfectHS:
        p["perfectHS"] = perfectHS
    if unz is not None:
        p["unz"] = unz
    if marks:
        p["marks"] = marks
    p["eList"] = explanations
    return p


def entry(n, w, proun, pl, lvl="A1", plform=None, related=(), hy=None):
    e = {"w": w, "_id": "de%04d" % n, "proun": proun}
    if hy:
        e["hy"] = hy
    if plform:
        e["plform"] = plform
    e["lvl"] = lvl
    e["ttsId"] = "tts%04d" % n
    e["pl"] = pl
    e["r"] = [{"de": d, "cn": c} for d, c in related]
    return e


ENTRIES = [
    entry(1, "gehen", "ˈɡeːən", [pos("VERB_I", [
        ex("走，去", [("zu Fuß gehen", "步行"), ("nach Hause gehen", "回家")],
           [("Ich gehe heute in die Schule.", "我今天去上学。"), ("Wir gehen zusammen ins Kino.", "我们一起去看电影。")]),
        ex("（机器）运转", [("Die Uhr geht nicht.", "钟不走了。")]),
        ex("（事情）进展；（身体）状况", [("Wie geht es dir?", "你好吗？")], [("Es geht mir gut, danke.", "我很好，谢谢。")]),
    ], formLex="gehen__Verb", perfectHS="sein")], related=[("laufen", "跑"), ("kommen", "来")]),
    entry(2, "machen", "ˈmaxn̩", [pos("VERB_T", [
        ex("做，干", [("Hausaufgaben machen", "做作业")], [("Was machst du heute?", "你今天做什么？")]),
        ex("制作，制造", [("Kaffee machen", "煮咖啡")], [("Sie macht einen Kuchen.", "她在做蛋糕。")]),
    ], formLex="machen__Verb", perfectHS="haben")], related=[("tun", "做")]),
    entry(3, "lernen", "ˈlɛʁnən", [pos("VERB_T", [
        ex("学习", [("Deutsch lernen", "学德语")], [("Ich lerne seit einem Jahr Deutsch.", "我学德语一年了。")]),
        ex("学会", sent=[("Das Kind lernt schwimmen.", "孩子在学游泳。")]),
    ], formLex="lernen__Verb", perfectHS="haben")], related=[("studieren", "上大学，研究"), ("Schule", "学校")]),
    entry(4, "aufstehen", "ˈaʊ̯fˌʃteːən", [pos("VERB_I", [
        ex("起床", sent=[("Ich stehe jeden Tag um sieben Uhr auf.", "我每天七点起床。")]),
        ex("站起来", sent=[("Bitte stehen Sie auf.", "请站起来。")]),
    ], formLex="aufstehen__Verb_sepT", perfectHS="sein", marks=["trennbar"])], lvl="A2", hy="auf|ste·hen"),
    entry(5, "sein", "zaɪ̯n", [pos("VERB_I", [
        ex("是", sent=[("Ich bin Student.", "我是学生。")]),
        ex("在，存在", sent=[("Er ist zu Hause.", "他在家。")]),
    ], perfectHS="sein")]),
    entry(6, "haben", "ˈhaːbn̩", [pos("VERB_T", [
        ex("有", sent=[("Ich habe zwei Kinder.", "我有两个孩子。")]),
    ], perfectHS="haben")]),
    entry(7, "können", "ˈkœnən", [pos("VERB_MODAL", [
        ex("能，会", sent=[("Kannst du schwimmen?", "你会游泳吗？")]),
        ex("可以", sent=[("Kann ich hier sitzen?", "我可以坐这儿吗？")]),
    ], perfectHS="haben")]),
    entry(8, "essen", "ˈɛsn̩", [pos("VERB_T_I", [
        ex("吃", [("zu Mittag essen", "吃午饭")], [("Wir essen um zwölf Uhr.", "我们十二点吃饭。")]),
    ], perfectHS="haben")], related=[("trinken", "喝"), ("Apfel", "苹果")]),
    entry(9, "freuen", "ˈfʁɔɪ̯ən", [pos("VERB_R", [
        ex("高兴，喜悦", [("sich auf etwas freuen", "期待某事"), ("sich über etwas freuen", "为某事高兴")],
           [("Ich freue mich auf die Ferien.", "我盼着放假。")]),
    ], perfectHS="haben")], lvl="A2"),
    entry(10, "Haus", "haʊ̯s", [pos("NOUN", [
        ex("房子，住宅", [("ein großes Haus", "一座大房子")], [("Das Haus ist schön.", "这房子很漂亮。")]),
        ex("家", [("nach Hause", "回家"), ("zu Hause", "在家")]),
    ], gndr="N", formLex="Haus__Subs")], plform="Häuser", related=[("Wohnung", "公寓"), ("Familie", "家庭")]),
    entry(11, "Frau", "fʁaʊ̯", [pos("NOUN", [
        ex("女人，妇女", sent=[("Die Frau liest ein Buch.", "那个女人在读书。")]),
        ex("妻子", sent=[("Das ist meine Frau.", "这是我妻子。")]),
        ex("（称呼）女士", [("Frau Müller", "米勒女士")]),
    ], gndr="F", formLex="Frau__Subs")], plform="Frauen", related=[("Mann", "男人")]),
    entry(12, "Mann", "man", [pos("NOUN", [
        ex("男人", sent=[("Der Mann trinkt Kaffee.", "那个男人在喝咖啡。")]),
        ex("丈夫", sent=[("Mein Mann arbeitet in Berlin.", "我丈夫在柏林工作。")]),
    ], gndr="M", formLex="Mann__Subs")], plform="Männer", related=[("Frau", "女人")]),
    entry(13, "Buch", "buːx", [pos("NOUN", [
        ex("书", [("ein Buch lesen", "读书")], [("Das Buch ist interessant.", "这本书很有意思。")]),
    ], gndr="N")], plform="Bücher", related=[("lesen", "读")]),
    entry(14, "Kind", "kɪnt", [pos("NOUN", [
        ex("孩子，儿童", sent=[("Die Kinder spielen im Garten.", "孩子们在花园里玩。")]),
    ], gndr="N")], plform="Kinder"),
    entry(15, "Wasser", "ˈvasɐ", [pos("NOUN", [
        ex("水", [("ein Glas Wasser", "一杯水")], [("Ich trinke viel Wasser.", "我喝很多水。")]),
    ], gndr="N", unz=True)]),
    entry(16, "Freund", "fʁɔɪ̯nt", [pos("NOUN", [
        ex("朋友", sent=[("Er ist mein bester Freund.", "他是我最好的朋友。")]),
        ex("男朋友", sent=[("Sie hat einen Freund.", "她有男朋友。")]),
    ], gndr="M")], plform="Freunde"),
    entry(17, "Stadt", "ʃtat", [pos("NOUN", [
        ex("城市", [("in der Stadt", "在城里")], [("Berlin ist eine große Stadt.", "柏林是一座大城市。")]),
    ], gndr="F")], plform="Städte"),
    entry(18, "Zeit", "t͡saɪ̯t", [pos("NOUN", [
        ex("时间", [("keine Zeit haben", "没有时间")], [("Hast du heute Zeit?", "你今天有空吗？")]),
    ], gndr="F")], plform="Zeiten"),
    entry(19, "Tag", "taːk", [pos("NOUN", [
        ex("天，日", [("jeden Tag", "每天"), ("Guten Tag!", "你好！")]),
    ], gndr="M")], plform="Tage"),
    entry(20, "Schule", "ˈʃuːlə", [pos("NOUN", [
        ex("学校", [("in die Schule gehen", "上学")], [("Die Schule beginnt um acht.", "学校八点开始上课。")]),
    ], gndr="F")], plform="Schulen", related=[("lernen", "学习")]),
    entry(21, "Bank", "baŋk", [
        pos("NOUN", [ex("长凳", sent=[("Wir sitzen auf einer Bank im Park.", "我们坐在公园的长凳上。")])], gndr="F"),
        pos("NOUN", [ex("银行", [("zur Bank gehen", "去银行")])], gndr="F"),
    ], plform="Bänke/Banken"),
    entry(22, "Straße", "ˈʃtʁaːsə", [pos("NOUN", [
        ex("街道，马路", [("auf der Straße", "在街上")]),
    ], gndr="F")], plform="Straßen"),
    entry(23, "Übung", "ˈyːbʊŋ", [pos("NOUN", [
        ex("练习", [("Übung macht den Meister.", "熟能生巧。")]),
    ], gndr="F")], plform="Übungen", lvl="A2"),
    entry(24, "Apfel", "ˈap͡fl̩", [pos("NOUN", [
        ex("苹果", sent=[("Der Apfel ist rot.", "这个苹果是红的。")]),
    ], gndr="M")], plform="Äpfel"),
    entry(25, "Deutschland", "ˈdɔɪ̯t͡ʃlant", [pos("PROPN", [
        ex("德国", sent=[("Ich wohne in Deutschland.", "我住在德国。")]),
    ], gndr="N")]),
    entry(26, "Teil", "taɪ̯l", [pos("NOUN", [
        ex("部分", [("zum Teil", "部分地")]),
    ], gndr="M/N")], plform="Teile", lvl="B1"),
    entry(27, "schön", "ʃøːn", [pos("ADJ", [
        ex("美丽的，漂亮的", [("ein schönes Bild", "一幅漂亮的画")], [("Das Wetter ist heute schön.", "今天天气很好。")]),
        ex("好的，愉快的", [("Schönes Wochenende!", "周末愉快！")]),
    ], formLex="schön__Adj")], related=[("hübsch", "漂亮的")]),
    entry(28, "gut", "ɡuːt", [
        pos("ADJ", [ex("好的", [("gute Nacht", "晚安")], [("Das Essen ist sehr gut.", "饭菜很好吃。")])], formLex="gut__Adj"),
        pos("ADV", [ex("好地", sent=[("Sie spricht gut Deutsch.", "她德语说得很好。")])]),
    ], related=[("schlecht", "坏的")]),
    entry(29, "groß", "ɡʁoːs", [pos("ADJ", [
        ex("大的，高大的", sent=[("Mein Bruder ist sehr groß.", "我哥哥个子很高。")]),
    ])], related=[("klein", "小的")]),
    entry(30, "klein", "klaɪ̯n", [pos("ADJ", [
        ex("小的", [("ein kleines Kind", "一个小孩")]),
    ])], related=[("groß", "大的")]),
    entry(31, "schnell", "ʃnɛl", [
        pos("ADJ", [ex("快的，迅速的", [("ein schnelles Auto", "一辆快车")])]),
        pos("ADV", [ex("快地", sent=[("Er läuft schnell.", "他跑得快。")])]),
    ]),
    entry(32, "heute", "ˈhɔɪ̯tə", [pos("ADV", [
        ex("今天", sent=[("Heute ist Montag.", "今天是星期一。")]),
    ])]),
    entry(33, "und", "ʊnt", [pos("CONJ", [ex("和，与", [("du und ich", "你和我")])])]),
    entry(34, "mit", "mɪt", [pos("ADP", [
        ex("和……一起", sent=[("Ich gehe mit meiner Mutter einkaufen.", "我和妈妈去买东西。")]),
        ex("用，乘", [("mit dem Bus fahren", "乘公共汽车")]),
    ])]),
    entry(35, "der", "deːɐ̯", [pos("ART", [ex("（定冠词，阳性）这个，那个")], gndr="M")]),
    entry(36, "ich", "ɪç", [pos("PRON", [ex("我", sent=[("Ich heiße Anna.", "我叫安娜。")])])]),
    entry(37, "danke", "ˈdaŋkə", [pos("INTJ", [ex("谢谢", [("danke schön", "非常感谢")])])]),
    entry(38, "zwei", "t͡svaɪ̯", [pos("NUM", [ex("二，两", [("zwei Kinder", "两个孩子")])])]),
    entry(39, "gestern", "ˈɡɛstɐn", [pos("ADV", [ex("昨天", sent=[("Gestern war ich müde.", "我昨天很累。")])])]),
    entry(40, "Morgen", "ˈmɔʁɡn̩", [pos("NOUN", [ex("早晨，上午", [("Guten Morgen!", "早上好！")])], gndr="M")],
          plform="Morgen"),
]

TRANSLATIONS = {
    "dezh": {
        "Guten Morgen": "早上好",
        "Guten Tag": "你好",
        "Wie geht es dir?": "你好吗？",
        "Ich lerne Deutsch.": "我在学德语。",
        "Das Haus ist schön.": "这房子很漂亮。",
        "Ich gehe nach Hause.": "我回家。",
        "Danke schön": "非常感谢",
        "Wo ist die Bank?": "银行在哪里？",
    },
    "zhde": {
        "早上好": "Guten Morgen",
        "你好吗？": "Wie geht es dir?",
        "我在学德语。": "Ich lerne Deutsch.",
        "非常感谢": "Danke schön",
        "我回家。": "Ich gehe nach Hause.",
        "银行在哪里？": "Wo ist die Bank?",
    },
}

# ---- inflected forms -------------------------------------------------------------------------

PERSONS = [("First", "S"), ("Second", "S"), ("Third", "S"), ("First", "P"), ("Second", "P"), ("Third", "P")]
SEIN_PRES = ["bin", "bist", "ist", "sind", "seid", "sind"]
SEIN_PAST = ["war", "warst", "war", "waren", "wart", "waren"]
HABEN_PRES = ["habe", "hast", "hat", "haben", "habt", "haben"]
HABEN_PAST = ["hatte", "hattest", "hatte", "hatten", "hattet", "hatten"]
WERDEN_PRES = ["werde", "wirst", "wird", "werden", "werdet", "werden"]


def verb_forms(inf, pres, past, konj1, konj2, part, aux, prefix="", imperative=()):
    """Finite forms of one verb. `prefix` is the separable particle (stands apart in main clauses)."""
    forms = []
    aux_pres, aux_past = (SEIN_PRES, SEIN_PAST) if aux == "sein" else (HABEN_PRES, HABEN_PAST)
    full_inf = prefix + inf

    def simple(stem_forms, i, clause):
        w = stem_forms[i]
        if prefix:
            return w + " " + prefix if clause == "Haupt" else prefix + w
        return w

    def add(w, tns, mood, prn, num, clause=None):
        f = {"w": w, "tns": tns, "mood": mood, "voi": "Active", "prn": prn, "num": num}
        if clause:
            f["hnsatz"] = clause
        forms.append(f)

    for clause in ("Haupt", "Neben"):
        for i, (prn, num) in enumerate(PERSONS):
            add(simple(pres, i, clause), "Present", "Indicative", prn, num, clause)
            add(simple(past, i, clause), "Past", "Indicative", prn, num, clause)
            if clause == "Haupt":
                add(aux_pres[i] + " " + part, "Perfect", "Indicative", prn, num, clause)
                add(aux_past[i] + " " + part, "PastPerfectTense", "Indicative", prn, num, clause)
                add(WERDEN_PRES[i] + " " + full_inf, "Future", "Indicative", prn, num, clause)
                add(WERDEN_PRES[i] + " " + part + " " + aux, "FuturePerfect", "Indicative", prn, num, clause)
            else:
                add(part + " " + aux_pres[i], "Perfect", "Indicative", prn, num, clause)
                add(part + " " + aux_past[i], "PastPerfectTense", "Indicative", prn, num, clause)
                add(full_inf + " " + WERDEN_PRES[i], "Future", "Indicative", prn, num, clause)
                add(part + " " + aux + " " + WERDEN_PRES[i], "FuturePerfect", "Indicative", prn, num, clause)
            add(simple(konj1, i, clause), "Present", "Quotative", prn, num, clause)
            add(simple(konj2, i, clause), "Past", "Subjunctive", prn, num, clause)
        # The polite address shares the third person plural.
        add(simple(pres, 5, clause), "Present", "Indicative", "SecondPolite", "P", clause)
        add(simple(past, 5, clause), "Past", "Indicative", "SecondPolite", "P", clause)
    for w, prn, num in imperative:
        forms.append({"w": w, "tns": "Present", "mood": "Imperative", "voi": "Active", "prn": prn, "num": num})
    return forms


# Endings by declension ("Weak" here is the form without article, "Strong" the one after the
# definite article, "Mixed" the one after "ein"), per number, case and gender.
ADJ_ENDINGS = {
    "Weak": {"S": {"N": ("er", "e", "es"), "G": ("en", "er", "en"), "D": ("em", "er", "em"), "A": ("en", "e", "es")},
             "P": {"N": "e", "G": "er", "D": "en", "A": "e"}},
    "Strong": {"S": {"N": ("e", "e", "e"), "G": ("en", "en", "en"), "D": ("en", "en", "en"), "A": ("en", "e", "e")},
               "P": {"N": "en", "G": "en", "D": "en", "A": "en"}},
    "Mixed": {"S": {"N": ("er", "e", "es"), "G": ("en", "en", "en"), "D": ("en", "en", "en"), "A": ("en", "e", "es")},
              "P": {"N": "en", "G": "en", "D": "en", "A": "en"}},
}


def adj_forms(stems):
    forms = []
    for deg, stem in stems:
        for inf in ("Weak", "Strong", "Mixed"):
            for cas in ("N", "G", "D", "A"):
                for g, ending in zip(("M", "F", "N"), ADJ_ENDINGS[inf]["S"][cas]):
                    forms.append({"w": stem + ending, "deg": deg, "inf": inf, "num": "S", "gndr": g, "cas": cas})
            for cas in ("N", "G", "D", "A"):
                forms.append({"w": stem + ADJ_ENDINGS[inf]["P"][cas], "deg": deg, "inf": inf, "num": "P", "cas": cas})
    return forms


def noun_forms(gndr, singular, plural, extra=()):
    forms = []
    for cas, w in zip(("N", "G", "D", "A"), singular):
        forms.append({"w": w, "gndr": gndr, "num": "S", "cas": cas})
    for cas, w in zip(("N", "G", "D", "A"), plural):
        forms.append({"w": w, "gndr": gndr, "num": "P", "cas": cas})
    for f in extra:
        forms.append(dict(f, gndr=gndr))
    return forms


FORMS = {
    "gehen__Verb": verb_forms(
        "gehen", ["gehe", "gehst", "geht", "gehen", "geht", "gehen"],
        ["ging", "gingst", "ging", "gingen", "gingt", "gingen"],
        ["gehe", "gehest", "gehe", "gehen", "gehet", "gehen"],
        ["ginge", "gingest", "ginge", "gingen", "ginget", "gingen"], "gegangen", "sein",
        imperative=[("geh", "Second", "S"), ("geht", "Second", "P"), ("gehen Sie", "SecondPolite", "P")]),
    "machen__Verb": verb_forms(
        "machen", ["mache", "machst", "macht", "machen", "macht", "machen"],
        ["machte", "machtest", "machte", "machten", "machtet", "machten"],
        ["mache", "machest", "mache", "machen", "machet", "machen"],
        ["machte", "machtest", "machte", "machten", "machtet", "machten"], "gemacht", "haben",
        imperative=[("mach", "Second", "S"), ("macht", "Second", "P"), ("machen Sie", "SecondPolite", "P")]),
    "lernen__Verb": verb_forms(
        "lernen", ["lerne", "lernst", "lernt", "lernen", "lernt", "lernen"],
        ["lernte", "lerntest", "lernte", "lernten", "lerntet", "lernten"],
        ["lerne", "lernest", "lerne", "lernen", "lernet", "lernen"],
        ["lernte", "lerntest", "lernte", "lernten", "lerntet", "lernten"], "gelernt", "haben",
        imperative=[("lern", "Second", "S"), ("lernt", "Second", "P"), ("lernen Sie", "SecondPolite", "P")]),
    "aufstehen__Verb_sepT": verb_forms(
        "stehen", ["stehe", "stehst", "steht", "stehen", "steht", "stehen"],
        ["stand", "standst", "stand", "standen", "standet", "standen"],
        ["stehe", "stehest", "stehe", "stehen", "stehet", "stehen"],
        ["stünde", "stündest", "stünde", "stünden", "stündet", "stünden"], "aufgestanden", "sein", prefix="auf",
        imperative=[("steh auf", "Second", "S"), ("steht auf", "Second", "P"), ("stehen Sie auf", "SecondPolite", "P")]),
    "schön__Adj": adj_forms([("Positive", "schön"), ("Comparative", "schöner"), ("Superlative", "schönst")]),
    "gut__Adj": adj_forms([("Positive", "gut"), ("Comparative", "besser"), ("Superlative", "best")]),
    "Haus__Subs": noun_forms("N", ["Haus", "Hauses", "Haus", "Haus"], ["Häuser", "Häuser", "Häusern", "Häuser"],
                             extra=[{"w": "Hause", "num": "S", "cas": "D", "tags": "old"}]),
    "Frau__Subs": noun_forms("F", ["Frau", "Frau", "Frau", "Frau"], ["Frauen", "Frauen", "Frauen", "Frauen"]),
    "Mann__Subs": noun_forms("M", ["Mann", "Mann(e)s", "Mann", "Mann"], ["Männer", "Männer", "Männern", "Männer"],
                             extra=[{"w": "Manne", "num": "S", "cas": "D", "tags": "old&&rare"}]),
}


def main():
    data = {
        "settings": {"global": {"entriesUpdatedAt": ENTRIES_UPDATED_AT}},
        "entries": ENTRIES,
        "forms": FORMS,
        "translations": TRANSLATIONS,
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dataset.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
