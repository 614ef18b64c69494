# Shared by the checks that play an installed game in a real window under Xvfb. The game's output goes to `log`, and
# its process id is in `game`.

# Runs the command again and again until it succeeds, for at most five minutes: a busy machine may be slow to start
# a game.
eventually() {
    for _ in $(seq 600); do
        "$@" && return
        sleep 0.5
    done
    return 1
}

# Clicks the German flag on a 1920x1080 screen, and tells whether that was saved.
pick_german() {
    xdotool mousemove 672 480 click 1
    sleep 0.3
    (($(grep -c 'saving game' log) > 1))
}

has_ended() { ! kill -0 "$game" 2>/dev/null; }
