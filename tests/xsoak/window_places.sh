# Sourced by the random-input scripts once the game's window stands: places in its client area
# (x y width height), random picks, and the keys and words played. Needs $board_point and fail.
board=($("$board_point" --box)) || fail "lampiro-board-point gave no board"
controls=("40 68 113 25" "40 452 113 25" "104 32 49 22" "153 32 16 11" "153 43 16 11"
          "8 128 177 313" "64 102 64 16" "24 36 62 14" "0 0 193 689")
up_arrow=(153 32 16 11)
down_arrow=(153 43 16 11)
memo=(8 128 177 313)
hint_button=(40 452 113 25)

pick() { echo $(( $1 + RANDOM % $2 )); }

keys=(Return Return KP_Enter shift+Return ctrl+Return alt+Return Tab shift+Tab Up Down space
      Escape F1 a 1 BackSpace Delete)
words=("Lampe" "hell" "12" "x" "Feld" " " "Gratulation")
