# Sourced by the source checks: sets `sources` to the project's C++ sources and headers,
# one path an element. The tracked ones; outside a git checkout every source of every top
# folder but the build folders, so that a new folder is never left out.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t sources < <(find . \( -path './build*' -o -path ./out -o -path ./.git \) -prune \
                               -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
