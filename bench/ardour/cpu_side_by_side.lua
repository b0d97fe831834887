-- Plays the same held six-note chord into several synthesisers in one Ardour session
-- (ardour7-lua, Dummy backend, 48 kHz) and reports the CPU each spent, as Ardour measures it for
-- its plug-in DSP load window.
--
--   ardour7-lua cpu_side_by_side.lua <session dir> <seconds> <plug-in> [<plug-in> ...]
--
-- A plug-in is an LV2 URI, or the path of a VST2 file (".so") that Ardour's scanner has indexed.
--
-- One MIDI track per plug-in, each with its default patch, all rolling together for <seconds>.
-- Prints one line per plug-in: "result", URI or path, mean / lowest / highest microseconds per process
-- cycle, cycle length in samples and the track's peak level (dBFS) during the roll. Any failure ends
-- the script with an error.

local sessionDir, seconds = arg[1], tonumber (arg[2])
local names = {}
for i = 3, #arg do names[#names + 1] = arg[i] end

local function check (condition, message)
	if not condition then error ("cpu_side_by_side.lua: " .. message, 0) end
end

check (seconds ~= nil and seconds > 0 and #names > 0, "usage: <session dir> <seconds> <plug-in>...")
check (create_session (sessionDir, "cpu", 48000) ~= nil, "cannot create the session")

-- Ardour's id and type for a plug-in named on the command line.
local function pluginId (name)
	if name:sub (-3) ~= ".so" then return name, ARDOUR.PluginType.LV2, "" end
	for info in ARDOUR.LuaAPI.list_plugins ():iter () do
		if info.type == ARDOUR.PluginType.LXVST and info.path == name then return info.unique_id, info.type, "" end
	end
	check (false, "Ardour has not indexed the VST2 plug-in " .. name)
end

local function addTrack (index, name)
	local tracks = Session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
		ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2), true, ARDOUR.PluginInfo (), nil, nil, 1,
		"synth " .. index, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	check (tracks:size () == 1, "cannot add a MIDI track")
	local t = tracks:front ()

	local chord = ARDOUR.LuaAPI.new_luaproc (Session, "VornaSynth Held Chord")
	check (not chord:isnil (), "the held-chord script is not installed")
	check (t:add_processor_by_index (chord, 0, nil, true) == 0, "cannot add the chord")

	local plugin = ARDOUR.LuaAPI.new_plugin (Session, pluginId (name))
	check (not plugin:isnil (), "cannot instantiate " .. name)
	check (t:add_processor_by_index (plugin, 1, nil, true) == 0, "cannot add " .. name)
	return { name = name, track = t, insert = plugin:to_insert () }
end

local synths = {}
for i, name in ipairs (names) do synths[i] = addTrack (i, name) end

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
	check (valid, "no CPU figures for " .. synth.name)
	print (string.format ("result\t%s\t%.3f\t%d\t%d\t%d\t%.1f", synth.name, stats[3], stats[1], stats[2],
		Session:get_block_size (), peaks[i]))
end

Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
close_session ()
