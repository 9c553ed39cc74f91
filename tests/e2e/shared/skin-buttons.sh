# shellcheck shell=bash
# The skin's buttons draw their pictures from the strips in src/mainwindow/art: one on entry, one
# while pressed, one on release and one on leaving. The hide button's release hides the window
# while the program goes on running. The steps of both programs' scenario, sourced after
# e2e_begin by tests/e2e/skin-buttons.sh and tests/e2e-linux/skin-buttons.sh.

start_quiletta
wait_window Quiletta

# The zones' pictures are compared inside the window's shape: the on/off zone reaches past the
# bottom-right arc.
inside=$E2E_ART/inside.png
inside_mask "$inside"

# Checks that window WIN shows image INDEX of STRIP (images IMAGE_W wide) in zone X Y W H, inside
# the window's shape, after waiting SETTLE seconds (0) so that a late drawing would show. An
# index of - means the zone's picture must not change: the last one again, after 0.3 s at least.
last=''
expect_picture() { # WHAT STRIP IMAGE_W INDEX X Y W H [SETTLE]
  local what=$1 strip=$2 image_w=$3 index=$4 x=$5 y=$6 w=$7 h=$8 settle=${9:-0} picture
  if [[ $index == - ]]; then
    index=$last
    settle=0.3
  fi
  last=$index
  picture=$E2E_ART/$what-$strip-$index.png
  strip_image "$E2E_ARTWORK/$strip.bmp" "$index" "$image_w" "$w" "$h" "$picture"
  crop_rect "$inside" "$x" "$y" "$w" "$h" "$E2E_ART/$what-mask.png"
  sleep "$settle"
  assert_window_area "$WIN" "$x" "$y" "$picture" "$E2E_ART/$what-mask.png"
}

# zone, its place, strip and image width, its pictures on entry, press, release and leave, where
# the pointer leaves to (the bare skin, or off the window), and the dialog that the release
# opens with the key that answers it (_ for a blank in its title). The round button's release
# starts or stops the countdown, which is not looked at here (?): a second click stops it again.
# The dialogs lie over their zones: the pointer leaves the zone for the dialog and enters it
# again when the dialog goes, so the zone shows its hover picture then.
zones=(
  "onoff        189 83  67 66 onoff     67 3 - ? 1 off  -                  -"
  "hours-up     70  119 21 7  arrows    22 1 5 0 0 skin -                  -"
  "hours-down   70  128 21 7  arrows    22 3 4 2 2 off  -                  -"
  "minutes-up   148 119 21 7  arrows    22 1 5 0 0 off  -                  -"
  "minutes-down 148 128 21 7  arrows    22 3 4 2 2 skin -                  -"
  "close        222 23  16 11 closehide 17 5 4 5 3 off  Cerrar_Quiletta    Escape"
  "about        53  7   92 11 about     93 1 - 1 0 skin Acerca_de_Quiletta Return"
)
for row in "${zones[@]}"; do
  read -r zone x y w h strip image_w entry press release leave away dialog answer <<<"$row"
  cx=$((x + w / 2)) cy=$((y + h / 2))
  move_to "$WIN" "$cx" "$cy"
  expect_picture "$zone-entry" "$strip" "$image_w" "$entry" "$x" "$y" "$w" "$h"
  xdotool mousedown 1
  expect_picture "$zone-press" "$strip" "$image_w" "$press" "$x" "$y" "$w" "$h"
  xdotool mouseup 1
  if [[ $dialog != - ]]; then
    main=$WIN
    wait_window "${dialog//_/ }"
    send_keys "$WIN" "$answer"
    wait_window_gone "${dialog//_/ }"
    WIN=$main
  fi
  if [[ $release == '?' ]]; then
    xdotool click 1
  else
    expect_picture "$zone-release" "$strip" "$image_w" "$release" "$x" "$y" "$w" "$h"
  fi
  if [[ $away == skin ]]; then move_to "$WIN" 10 80; else park_pointer; fi
  expect_picture "$zone-leave" "$strip" "$image_w" "$leave" "$x" "$y" "$w" "$h" "$E2E_LEAVE_SETTLE"
done

# The hide button: its pictures, then the window is gone from the screen but the program runs.
move_to "$WIN" 230 42
expect_picture hide-entry closehide 17 2 222 37 16 11
xdotool mousedown 1
expect_picture hide-press closehide 17 1 222 37 16 11
xdotool mouseup 1
wait_window_gone Quiletta 5
assert_window_unmapped "$WIN" "after the hide button"
sleep 0.5
assert_program_running

end_hidden_program
assert_eq "$E2E_PROG_RC" 0 "exit code at the end"
assert_no_poweroff
