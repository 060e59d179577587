// Feed and lookup texts of the update-prompt tests; kept apart because moc misreads some raw
// string literals.
#include "update_prompt_cases.h"

// Three feed items, each with an enclosure giving a link, a version and a system; textual
// comparison would rank the android 1.4.0 above 1.10.0, and the windows item has the highest
// version of all.
const char *const kAppcast = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Releases</title>
    <item>
      <title>1.4.0</title>
      <description>Faster lookups.</description>
      <enclosure url="https://update.example/app-1.4.0.apk" sparkle:version="1.4.0" sparkle:os="android"/>
    </item>
    <item>
      <title>1.10.0</title>
      <description>Wordbooks by e-mail.</description>
      <enclosure url="https://update.example/app-1.10.0.apk" sparkle:version="1.10.0" sparkle:os="android"/>
    </item>
    <item>
      <title>2.0.0</title>
      <description>Desktop only.</description>
      <enclosure url="https://update.example/app-2.0.0.exe" sparkle:version="2.0.0" sparkle:os="windows"/>
    </item>
  </channel>
</rss>
)";

// One result with a version and a page link, and no release-notes field.
const char *const kStoreLookup =
    R"({"resultCount":1,"results":[{"version":"1.6.2","trackViewUrl":"https://apps.example/app/id1"}]})";
