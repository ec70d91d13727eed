#!/bin/sh
# An engine that never says a word.
exec sleep 60
