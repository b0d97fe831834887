-- Drives Ardour (ardour7-lua, Dummy backend) through a VornaSynth project round trip.
--
--   ardour7-lua round_trip.lua fresh  <format> <plugin id> <session dir> <out dir>
--   ardour7-lua round_trip.lua create <format> <plugin id> <session dir> <out dir> <program> <settings file>
--   ardour7-lua round_trip.lua reopen <format> <plugin id> <session dir> <out dir>
--
-- <format> is VST3 or LV2. "fresh" bounces a new instance with nothing set. "create" chooses the
-- program by name, sets the parameters listed in the settings file (tab-separated: index, id,
-- value in the units of Ardour's control) through Ardour's controls, bounces and saves. "reopen"
-- loads the saved session, reads every control back, bounces and saves again.
--
-- Writes into <out dir>: <mode>.f32 (the bounce), plugin.txt (the loaded module), and
-- program.tsv (create: the controls' values once the program was chosen) or readback.tsv
-- (reopen: the controls' values after loading). Lines are: index or id, tab, value.
-- Any failure ends the script with an error, so the caller sees it in the exit status.
--
-- The bounce is recorded while Ardour plays, not exported: Ardour 7.3's export, driven from
-- Lua, corrupts its heap now and then (seen without any plug-in too), which crashes the
-- session later or spoils what it saves.

local mode, format, pluginId, sessionDir, outDir = arg[1], arg[2], arg[3], arg[4], arg[5]
local sessionName = "roundtrip"
local trackName = "VornaSynth Round Trip"
local sampleRate = 48000
local bounceLength = 72000 -- 1.5 s: the note and its release, as test_capture.lua records
local captureName = "VornaSynth Test Capture"
local lv2PropertyPrefix = "property-" .. pluginId .. ":"

local function fail (message)
	error ("round_trip.lua " .. mode .. " " .. format .. ": " .. message, 0)
end

local function check (condition, message)
	if not condition then fail (message) end
end

local function writeLines (fileName, lines)
	local file = assert (io.open (outDir .. "/" .. fileName, "w"))
	for _, line in ipairs (lines) do file:write (line, "\n") end
	file:close ()
end

local function readSettings (fileName)
	local settings = {}
	for line in io.lines (fileName) do
		local index, id, value = line:match ("^(%d+)\t([^\t]+)\t([^\t]+)$")
		check (index ~= nil, "bad settings line: " .. line)
		settings[#settings + 1] = { index = tonumber (index), id = id, value = tonumber (value) }
	end
	return settings
end

-- Lets the engine run, so that the plug-in processes and hands its parameter changes to Ardour.
local function runEngine (cycles)
	check (ARDOUR.LuaAPI.wait_for_process_callback (cycles, 5000), "the engine does not process")
end

local function pluginType ()
	return format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LV2
end

local function findPluginInfo ()
	for info in ARDOUR.LuaAPI.list_plugins ():iter () do
		if info.type == pluginType () and info.unique_id == pluginId then return info end
	end
	fail ("plug-in " .. pluginId .. " not found")
end

local function track ()
	local route = Session:route_by_name (trackName)
	check (not route:isnil (), "no track " .. trackName)
	return route:to_track ()
end

local function findProcessor (name)
	local t = track ()
	local i = 0
	while true do
		local processor = t:nth_processor (i)
		if processor:isnil () then break end
		if processor:display_name () == name then return processor end
		i = i + 1
	end
	fail (name .. " is not on the track")
end

local function findInsert ()
	local insert = findProcessor ("VornaSynth"):to_insert ()
	check (insert:plugin (0):unique_id () == pluginId, "the track holds another VornaSynth")
	return insert
end

local function addTrackWithPlugin ()
	local tracks = Session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
		ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2), true, ARDOUR.PluginInfo (), nil, nil, 1,
		trackName, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	check (tracks:size () == 1, "cannot add a MIDI track")
	local t = tracks:front ()

	local note = ARDOUR.LuaAPI.new_luaproc (Session, "VornaSynth Test Note")
	check (not note:isnil (), "the test-note script is not installed")
	check (t:add_processor_by_index (note, 0, nil, true) == 0, "cannot add the test note")

	local plugin = ARDOUR.LuaAPI.new_plugin (Session, pluginId, pluginType (), "")
	check (not plugin:isnil (), "cannot instantiate " .. pluginId)
	check (t:add_processor_by_index (plugin, 1, nil, true) == 0, "cannot add the plug-in")

	local capture = ARDOUR.LuaAPI.new_luaproc (Session, captureName)
	check (not capture:isnil (), "the capture script is not installed")
	check (t:add_processor_by_index (capture, 2, nil, true) == 0, "cannot add the capture")
end

-- Ardour's controls for the plug-in: VST3 ones by parameter index, LV2 ones (plug-in properties) by id.
local function controls (insert)
	local automatable = insert:to_automatable ()
	local byKey = {}
	if format == "VST3" then
		local plugin = insert:plugin (0)
		for index = 0, plugin:parameter_count () - 1 do
			local param = Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, index)
			byKey[index] = automatable:automation_control (param, false)
		end
	else
		for param in automatable:all_automatable_params ():iter () do
			local control = automatable:automation_control (param, false)
			local name = control:name ()
			if name:sub (1, #lv2PropertyPrefix) == lv2PropertyPrefix then
				byKey[name:sub (#lv2PropertyPrefix + 1)] = control
			end
		end
	end
	return byKey
end

local function controlFor (byKey, setting)
	local control = byKey[format == "VST3" and setting.index or setting.id]
	check (control ~= nil and not control:isnil (), "no control for " .. setting.id)
	return control
end

local function dumpControls (byKey, fileName)
	local lines = {}
	for key, control in pairs (byKey) do
		lines[#lines + 1] = tostring (key) .. "\t" .. string.format ("%.9g", control:get_value ())
	end
	table.sort (lines)
	writeLines (fileName, lines)
end

-- Plays the timeline's first 1.5 s (the test note) from a stop at the start and writes what the
-- track put out, as recorded by the capture processor, to <label>.f32: 32-bit floats, channel 1
-- then channel 2. Ardour prepares the plug-in once, when it adds it to the track, before any
-- program or state, in a new and in a reopened session alike, so the takes are comparable.
-- (Switching the plug-in off and on before a take re-prepared it only now and then.)
local function bounce (label)
	local shmem = findProcessor (captureName):to_insert ():plugin (0):to_luaproc ():shmem ()

	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
	runEngine (4)
	check (Session:transport_sample () == 0 and not Session:transport_rolling (), "cannot go to the start")
	shmem:atomic_set_int (0, 0)

	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	local waited = 0
	while shmem:atomic_get_int (0) < bounceLength do
		check (waited < 30000, "the take does not finish")
		ARDOUR.LuaAPI.usleep (10000)
		waited = waited + 10
	end
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	runEngine (4)

	local samples = shmem:to_float (1):array ()
	local parts = {}
	for i = 1, 2 * bounceLength do
		parts[i] = string.pack ("<f", samples[i])
	end
	local file = assert (io.open (outDir .. "/" .. label .. ".f32", "wb"))
	file:write (table.concat (parts))
	file:close ()
end

local function save ()
	check (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the session")
end

local function startSession ()
	if mode == "reopen" then
		check (load_session (sessionDir, sessionName) ~= nil, "cannot reopen the session")
	else
		check (create_session (sessionDir, sessionName, sampleRate) ~= nil, "cannot create the session")
		addTrackWithPlugin ()
	end
	writeLines ("plugin.txt", { findPluginInfo ().path })
	runEngine (20)
end

startSession ()
local insert = findInsert ()
local byKey = controls (insert)

if mode == "fresh" then
	bounce ("fresh")
elseif mode == "create" then
	local programName, settingsFile = arg[6], arg[7]
	local plugin = insert:plugin (0)
	local program = plugin:preset_by_label (programName)
	check (program ~= nil and program.valid, "no program " .. programName)
	check (plugin:load_preset (program), "cannot choose " .. programName)
	runEngine (20)
	dumpControls (byKey, "program.tsv")

	for _, setting in ipairs (readSettings (settingsFile)) do
		controlFor (byKey, setting):set_value (setting.value, PBD.GroupControlDisposition.NoGroup)
	end
	runEngine (20)

	bounce ("create")
	save ()
elseif mode == "reopen" then
	dumpControls (byKey, "readback.tsv")
	bounce ("reopen")
	save ()
else
	fail ("unknown mode")
end

close_session ()
