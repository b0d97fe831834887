-- Plays the same held six-note chord into several LV2 synthesisers in one Ardour session
-- (ardour7-lua, Dummy backend, 48 kHz) and reports the CPU each spent, as Ardour measures it for
-- its plug-in DSP load window.
--
--   ardour7-lua cpu_side_by_side.lua <session dir> <seconds> <LV2 URI> [<LV2 URI> ...]
--
-- One MIDI track per plug-in, each with its default patch, all rolling together for <seconds>.
-- Prints one line per plug-in: "result", URI, mean / lowest / highest microseconds per process
-- cycle, cycle length in samples and the track's peak level (dBFS) during the roll. Any failure ends
-- the script with an error.

local sessionDir, seconds = arg[1], tonumber (arg[2])
local uris = {}
for i = 3, #arg do uris[#uris + 1] = arg[i] end

local function check (condition, message)
	if not condition then error ("cpu_side_by_side.lua: " .. message, 0) end
end

check (seconds ~= nil and seconds > 0 and #uris > 0, "usage: <session dir> <seconds> <LV2 URI>...")
check (create_session (sessionDir, "cpu", 48000) ~= nil, "cannot create the session")

local function addTrack (index, uri)
	local tracks = Session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
		ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2), true, ARDOUR.PluginInfo (), nil, nil, 1,
		"synth " .. index, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	check (tracks:size () == 1, "cannot add a MIDI track")
	local t = tracks:front ()

	local chord = ARDOUR.LuaAPI.new_luaproc (Session, "VornaSynth Held Chord")
	check (not chord:isnil (), "the held-chord script is not installed")
	check (t:add_processor_by_index (chord, 0, nil, true) == 0, "cannot add the chord")

	local plugin = ARDOUR.LuaAPI.new_plugin (Session, uri, ARDOUR.PluginType.LV2, "")
	check (not plugin:isnil (), "cannot instantiate " .. uri)
	check (t:add_processor_by_index (plugin, 1, nil, true) == 0, "cannot add " .. uri)
	return { uri = uri, track = t, insert = plugin:to_insert () }
end

local synths = {}
for i, uri in ipairs (uris) do synths[i] = addTrack (i, uri) end

check (ARDOUR.LuaAPI.wait_for_process_callback (20, 5000), "the engine does not process")
for _, synth in ipairs (synths) do synth.insert:clear_stats () end

-- The loudest level of a track's audio channels at this moment; the meter counts the track's MIDI
-- channels first.
local function level (track)
	local meter = track:peak_meter ()
	local streams = meter:input_streams ()
	local loudest = -math.huge
	for c = streams:n_midi (), streams:n_midi () + streams:n_audio () - 1 do
		loudest = math.max (loudest, meter:meter_level (c, ARDOUR.MeterType.MeterPeak))
	end
	return loudest
end

Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
local peaks = {}
for step = 1, math.floor (seconds * 10) do
	ARDOUR.LuaAPI.usleep (100000)
	for i, synth in ipairs (synths) do peaks[i] = math.max (peaks[i] or -math.huge, level (synth.track)) end
end

for i, synth in ipairs (synths) do
	local valid, stats = synth.insert:get_stats (0, 0, 0, 0)
	check (valid, "no CPU figures for " .. synth.uri)
	print (string.format ("result\t%s\t%.3f\t%d\t%d\t%d\t%.1f", synth.uri, stats[3], stats[1], stats[2],
		Session:get_block_size (), peaks[i]))
end

Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
close_session ()
