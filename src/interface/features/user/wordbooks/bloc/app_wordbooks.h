#pragma once

class WordbooksCubit;

// The application-wide list of wordbooks, made and kept by the frame's composition root. Pages
// that QML makes without arguments reach it here; everything else is handed it.
namespace AppWordbooks {
WordbooksCubit *wordbooksCubit();
} // namespace AppWordbooks
