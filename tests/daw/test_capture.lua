ardour {
	["type"]    = "dsp",
	name        = "VornaSynth Test Capture",
	category    = "Utility",
	license     = "MIT",
	author      = "VornaSynth",
	description = [[Records the first samples of the timeline while the transport rolls, for the session script to read]]
}

-- 1.5 s at 48 kHz, two channels; shared memory: int 0 = samples recorded so far, then each channel.
local length = 72000
local header = 1

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 }, }
end

function dsp_init (rate)
	self:shmem ():allocate (header + 2 * length)
	self:shmem ():clear ()
end

function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
	local audio = ARDOUR.DataType ("audio")
	for c = 1, 2 do
		local ib = in_map:get (audio, c - 1)
		local ob = out_map:get (audio, c - 1)
		if ib ~= ARDOUR.ChanMapping.Invalid and ob ~= ARDOUR.ChanMapping.Invalid and ib ~= ob then
			ARDOUR.DSP.copy_vector (bufs:get_audio (ob):data (offset), bufs:get_audio (ib):data (offset), n_samples)
		end
	end

	if not Session:transport_rolling () then return end

	local start = Session:transport_sample ()
	local first = math.max (0, start)
	local last = math.min (length, start + n_samples)
	if first >= last then return end

	local shmem = self:shmem ()
	for c = 1, 2 do
		local ob = out_map:get (audio, c - 1)
		local destination = shmem:to_float (header + (c - 1) * length + first)
		if ob ~= ARDOUR.ChanMapping.Invalid then
			ARDOUR.DSP.copy_vector (destination, bufs:get_audio (ob):data (offset + first - start), last - first)
		else
			ARDOUR.DSP.memset (destination, 0, last - first)
		end
	end
	shmem:atomic_set_int (0, math.max (shmem:atomic_get_int (0), last))
end
