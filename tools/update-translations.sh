#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes i18n/*.ts from the texts in the sources: new texts come in unfinished, texts gone
# from the sources go. Translate the new ones (Qt Linguist, or by hand) before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -no-obsolete -locations none -source-language ko_KR src -ts i18n/brevolium_en.ts
